#pragma once
// Start and stop of the libraries under the engine.
namespace engine {

// Starts SDL's image and font libraries (video and audio are the hosts' and Audio's business).
bool startLibraries();
// Drops every scene, cached picture, font and sound; the engine can be started again afterwards.
void shutdown();

}  // namespace engine
