/*
 * Turns one line of script text into calls on the host and the game library. runLine cuts off the
 * comment, splits the rest into words, finds the first word in the command table and checks the
 * argument count before it calls the handler. Handlers that take numbers read them through
 * ScriptArgs and act only when all are good, so a malformed command sends no input to the game.
 * Their Status comes back to runLine, which logs the message and gives the caller the outcome.
 */
#include "ScriptRunner.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "FixedStep.h"
#include "HeadlessHost.h"
#include "HostLog.h"
#include "Parse.h"
#include "ScriptArgs.h"
#include "StopSignals.h"
#include "TissueBallApi.h"

namespace {

// Without a time limit the built-in player still stops after an hour of game time.
constexpr long kAutoplayFramesAtMost = 3600L * host::kFramesPerSecond;

// The words are views into the line, not copies, so they are valid only as long as the text behind
// it.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isSpace(line[i])) ++i;
        // Trailing blanks leave an empty word here, which is dropped; a blank line therefore gives
        // no words at all.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Deleter for texts the library allocated: they have to go back through tb_free, not delete.
struct LibraryText {
    void operator()(char* text) const { tb_free(text); }
};

}  // namespace

const std::vector<ScriptRunner::Command>& ScriptRunner::commands() {
    // Name, fewest and most arguments, handler. A handler may index its arguments up to the
    // minimum without a check, so lowering a minimum means changing the handler too.
    static const std::vector<Command> table = {
        {"wait", 1, 1, &ScriptRunner::wait},
        {"frames", 1, 1, &ScriptRunner::frames},
        {"down", 2, 3, &ScriptRunner::down},
        {"move", 2, 3, &ScriptRunner::move},
        {"up", 2, 3, &ScriptRunner::up},
        {"cancel", 0, 3, &ScriptRunner::cancel},
        {"tap", 2, 2, &ScriptRunner::tap},
        {"drag", 5, 5, &ScriptRunner::drag},
        {"hold", 3, 3, &ScriptRunner::hold},
        {"back", 0, 0, &ScriptRunner::back},
        {"background", 0, 0, &ScriptRunner::background},
        {"foreground", 0, 0, &ScriptRunner::foreground},
        {"startup-complete", 0, 0, &ScriptRunner::startupComplete},
        {"deliver", 2, 2, &ScriptRunner::deliver},
        {"shot", 1, 1, &ScriptRunner::shot},
        {"dump", 0, 1, &ScriptRunner::dump},
        {"tree", 0, 1, &ScriptRunner::tree},
        {"battle", 2, 2, &ScriptRunner::battle},
        {"autoplay", 0, 2, &ScriptRunner::autoplay},
        {"quit", 0, 0, &ScriptRunner::quit},
    };
    return table;
}

ScriptRunner::Outcome ScriptRunner::runLine(std::string_view line, int lineNumber) {
    // A '#' starts a comment anywhere in the line, even inside a word: "shot a#b" writes to "a".
    // This also makes the "#@" header lines blank here.
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const std::vector<std::string_view> words = splitWords(line);
    if (words.empty()) return Outcome::Done;

    const std::string_view name = words.front();
    const Args args(words.begin() + 1, words.end());
    // Stands unless the loop finds the name; a match overwrites it with its own status.
    Status status = malformed("unknown command '" + std::string(name) + "'");
    for (const Command& command : commands()) {
        if (command.name != name) continue;
        if (args.size() < command.minArgs || args.size() > command.maxArgs) {
            const std::string wanted = command.minArgs == command.maxArgs
                                           ? std::to_string(command.minArgs)
                                           : std::to_string(command.minArgs) + " to " + std::to_string(command.maxArgs);
            status = malformed("takes " + wanted + " argument(s), got " + std::to_string(args.size()));
        } else {
            status = (this->*command.run)(args);
        }
        if (!status.message.empty()) status.message = std::string(name) + ": " + status.message;
        break;
    }
    if (!status.message.empty()) host::logLine("script line %d: %s", lineNumber, status.message.c_str());
    std::fflush(stdout);
    // The game ended the application (the exit popup): the host stops as a phone would.
    if (status.outcome == Outcome::Done && tb_is_ending()) return Outcome::Quit;
    return status.outcome;
}

ScriptRunner::Status ScriptRunner::wait(const Args& args) {
    ScriptArgs read(args);
    const long frames = read.secondsAsFrames(0);
    if (!read.ok()) return malformed(read.error());
    host_.runFrames(frames);
    return done();
}

ScriptRunner::Status ScriptRunner::frames(const Args& args) {
    ScriptArgs read(args);
    const long frames = read.count(0);
    if (!read.ok()) return malformed(read.error());
    host_.runFrames(frames);
    return done();
}

// Checks the shared arguments once and passes them to `touch` as ID, x, y, although the script
// writes the ID last. Without an ID the touch is 0.
template <typename Touch>
ScriptRunner::Status ScriptRunner::touchAt(const Args& args, Touch touch) {
    ScriptArgs read(args);
    const float x = read.number(0);
    const float y = read.number(1);
    const int id = read.integerOr(2, 0);
    if (!read.ok()) return malformed(read.error());
    touch(id, x, y);
    return done();
}

ScriptRunner::Status ScriptRunner::down(const Args& args) {
    return touchAt(args, [this](int id, float x, float y) { host_.touchDown(id, x, y); });
}

ScriptRunner::Status ScriptRunner::move(const Args& args) {
    return touchAt(args, [this](int id, float x, float y) { host_.touchMove(id, x, y); });
}

ScriptRunner::Status ScriptRunner::up(const Args& args) {
    return touchAt(args, [this](int id, float x, float y) { host_.touchUp(id, x, y); });
}

ScriptRunner::Status ScriptRunner::cancel(const Args& args) {
    // cancel [ID]: where the touch last was; cancel ID X Y: there (as a recording has it).
    if (args.size() == 2) return malformed("takes an ID, or an ID and a position X Y");
    ScriptArgs read(args);
    const int id = read.integerOr(0, 0);
    if (args.size() == 3) {
        const float x = read.number(1);
        const float y = read.number(2);
        if (!read.ok()) return malformed(read.error());
        host_.touchCancel(id, x, y);
        return done();
    }
    if (!read.ok()) return malformed(read.error());
    host_.touchCancel(id);
    return done();
}

ScriptRunner::Status ScriptRunner::tap(const Args& args) {
    ScriptArgs read(args);
    const float x = read.number(0);
    const float y = read.number(1);
    if (!read.ok()) return malformed(read.error());
    host_.touchDown(0, x, y);
    // The frame between down and up lets the game run a step with the touch held, and the one
    // after up lets it run with the touch released. A tap thus takes two frames.
    host_.runFrames(1);
    host_.touchUp(0, x, y);
    host_.runFrames(1);
    return done();
}

ScriptRunner::Status ScriptRunner::drag(const Args& args) {
    ScriptArgs read(args);
    const float x1 = read.number(0);
    const float y1 = read.number(1);
    const float x2 = read.number(2);
    const float y2 = read.number(3);
    const long frames = read.secondsAsFrames(4);
    if (!read.ok()) return malformed(read.error());
    host_.touchDown(0, x1, y1);
    // A time that rounds to no frames skips the loop below, so the touch jumps to the end point in
    // one move.
    if (frames == 0) host_.touchMove(0, x2, y2);
    // One step along the line before each frame, the last one landing on the end point.
    for (long i = 1; i <= frames; ++i) {
        // Starts at 1 / frames, not 0, as the touch is already down at the start point. With x
        // from 0 to 60 in 0.05 seconds there are 3 frames, and x goes 20, 40, 60.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        host_.touchMove(0, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        host_.runFrames(1);
    }
    host_.touchUp(0, x2, y2);
    return done();
}

ScriptRunner::Status ScriptRunner::hold(const Args& args) {
    ScriptArgs read(args);
    const float x = read.number(0);
    const float y = read.number(1);
    const long frames = read.secondsAsFrames(2);
    if (!read.ok()) return malformed(read.error());
    host_.touchDown(0, x, y);
    // With 0 frames the touch goes down and up with no step between. No frame is run after the
    // release either, unlike tap.
    host_.runFrames(frames);
    host_.touchUp(0, x, y);
    return done();
}

ScriptRunner::Status ScriptRunner::back(const Args&) {
    tb_back_key();
    return done();
}

ScriptRunner::Status ScriptRunner::background(const Args&) {
    host_.record("background");
    tb_on_pause();
    return done();
}

ScriptRunner::Status ScriptRunner::foreground(const Args&) {
    host_.record("foreground");
    tb_on_resume();
    return done();
}

ScriptRunner::Status ScriptRunner::startupComplete(const Args&) {
    host_.record("startup-complete");
    tb_native_on_qor_api_complete();
    return done();
}

ScriptRunner::Status ScriptRunner::deliver(const Args& args) {
    ScriptArgs read(args);
    const int64_t product = read.integer64(0);
    const int count = read.integer(1);
    if (!read.ok()) return malformed(read.error());
    // The line is rebuilt from the parsed numbers in the form this command reads, so a replay can
    // run it.
    host_.record("deliver " + std::to_string(product) + " " + std::to_string(count));
    tb_native_on_item_provide(product, count);
    return done();
}

ScriptRunner::Status ScriptRunner::shot(const Args& args) {
    // The copy gives the library a null-terminated name, which a view into the line does not have.
    const std::string file(args[0]);
    if (tb_screenshot(file.c_str()) == 0) return failed("cannot write the picture " + file);
    return done();
}

ScriptRunner::Status ScriptRunner::writeJson(char* text, const Args& args) {
    // Takes ownership at once, so the text is freed on every return below. A null pointer is
    // written as the JSON word null.
    const std::unique_ptr<char, LibraryText> owned(text);
    const char* const json = owned ? owned.get() : "null";
    if (args.empty()) {
        std::fputs(json, stdout);
        std::fputc('\n', stdout);
        return done();
    }
    const std::string file(args[0]);
    std::ofstream out(file, std::ios::trunc);
    out << json << '\n';
    // Closing flushes the buffer, so a write that fails only at this point still shows in the
    // check below.
    out.close();
    if (!out) return failed("cannot write " + file);
    return done();
}

ScriptRunner::Status ScriptRunner::dump(const Args& args) { return writeJson(tb_dump_state(), args); }

ScriptRunner::Status ScriptRunner::tree(const Args& args) { return writeJson(tb_dump_tree(), args); }

ScriptRunner::Status ScriptRunner::battle(const Args& args) {
    ScriptArgs read(args);
    const int location = read.integer(0);
    const int stage = read.integer(1);
    if (!read.ok()) return malformed(read.error());
    // Recorded before the attempt, so a stage that could not be entered is in the recording too.
    host_.record("battle " + std::to_string(location) + " " + std::to_string(stage));
    if (tb_enter_battle(location, stage) == 0) {
        return failed("cannot enter stage " + std::to_string(location) + "-" + std::to_string(stage));
    }
    return done();
}

// autoplay [S] [LEVEL]: the level is a word, the time limit a number.
ScriptRunner::Status ScriptRunner::autoplay(const Args& args) {
    ScriptArgs read(args);
    // A last word that is not a number is the level. "autoplay 30 beginner" has one timed word and
    // a limit of 1800 frames; "autoplay beginner 30" ends in a number, leaves two timed words and
    // is refused.
    const bool levelLast = !args.empty() && !host::parseDouble(args.back());
    const std::size_t timed = args.size() - (levelLast ? 1 : 0);
    if (timed > 1) return malformed("autoplay takes a time limit and a player level, in that order");
    const long limit = timed == 0 ? kAutoplayFramesAtMost : read.secondsAsFrames(0);
    if (!read.ok()) return malformed(read.error());
    // The level is set on every call, so one chosen by an earlier autoplay does not carry over.
    const std::string level = levelLast ? std::string(args.back()) : "built-in";
    if (tb_autoplay_set_level(level.c_str()) == 0) {
        return malformed("no player level '" + level + "' (built-in, practised or beginner)");
    }
    long played = 0;
    // The player acts before each frame, and its 0 ends the loop without running another. The
    // signal is looked at between frames, so a long battle can be stopped.
    while (played < limit && headless::stopSignal() == 0 && tb_autoplay_step() != 0) {
        host_.runFrames(1);
        ++played;
    }
    // Reaching a limit the script gave is a normal end; only running into the built-in one, 216000
    // frames, is a failure.
    if (timed == 0 && played == limit) return failed("the battle did not end within an hour");
    return done();
}

ScriptRunner::Status ScriptRunner::quit(const Args&) { return {Outcome::Quit, {}}; }
