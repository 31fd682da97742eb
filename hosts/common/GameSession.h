#pragma once
// The launched game, shut down when the host is done with it (before the renderer and the host
// methods it uses go away: declare it after them).

namespace host {

class GameSession {
public:
    // Renderer initialisation with the surface size: launches the game.
    GameSession(int width, int height);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
};

}  // namespace host
