#pragma once
// Runs the headless host's script, one command a line, as each line arrives.
#include <string>
#include <string_view>
#include <vector>

class HeadlessHost;

class ScriptRunner {
public:
    enum class Outcome {
        Done,       // the command ran (or the line was blank)
        Failed,     // the command is well formed but could not do its work (logged)
        Malformed,  // unknown command, wrong argument count, bad number (logged): the script stops
        Quit,
    };

    explicit ScriptRunner(HeadlessHost& host) : host_(host) {}

    // Runs one line; an error is logged with the line number. Standard output is flushed after.
    Outcome runLine(std::string_view line, int lineNumber);

private:
    using Args = std::vector<std::string_view>;
    struct Status {
        Outcome outcome;
        std::string message;
    };
    using Handler = Status (ScriptRunner::*)(const Args&);
    struct Command {
        std::string_view name;
        std::size_t minArgs;
        std::size_t maxArgs;
        Handler run;
    };

    static const std::vector<Command>& commands();
    static Status done() { return {Outcome::Done, {}}; }
    static Status failed(std::string message) { return {Outcome::Failed, std::move(message)}; }
    static Status malformed(std::string message) { return {Outcome::Malformed, std::move(message)}; }

    Status wait(const Args& args);
    Status frames(const Args& args);
    Status down(const Args& args);
    Status move(const Args& args);
    Status up(const Args& args);
    Status cancel(const Args& args);
    Status tap(const Args& args);
    Status drag(const Args& args);
    Status hold(const Args& args);
    Status back(const Args& args);
    Status background(const Args& args);
    Status foreground(const Args& args);
    Status startupComplete(const Args& args);
    Status deliver(const Args& args);
    Status shot(const Args& args);
    Status dump(const Args& args);
    Status tree(const Args& args);
    Status battle(const Args& args);
    Status autoplay(const Args& args);
    Status quit(const Args& args);

    // Touch commands share their shape: X Y [ID].
    template <typename Touch>
    Status touchAt(const Args& args, Touch touch);
    // Writes a library-made JSON text to the file, or to standard output when there is none.
    Status writeJson(char* text, const Args& args);

    HeadlessHost& host_;
};
