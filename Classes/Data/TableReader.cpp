/*
 * Turns the elements of a parsed JSON array into plain record fields, putting a usable value
 * wherever the file's own does not fit. A caller takes the array from elements, passes each
 * element to begin and then reads by key; the reads go through find, which looks in the element
 * begin kept. Range checks come after the reads and work on the filled record, naming the index of
 * the latest begin. Every complaint ends in problem, which counts it and decides whether it is
 * logged.
 */
#include "Data/TableReader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/Log.h"

namespace {

// A broken file could name thousands of problems; the first ones are enough to find it.
constexpr int kMaxLoggedProblems = 20;

// JSON true and false do not count as numbers, so they are reported instead of passing as 1 and 0.
bool isNumber(const Json::Value& value) {
    return value.isNumeric() && !value.isBool();
}

// Length of the longest prefix of text, at most limit bytes, that ends on a UTF-8 character boundary.
std::size_t utf8Prefix(const std::string& text, std::size_t limit) {
    // Steps back while the first byte left out is a continuation byte. For the bytes 61 C3 A9 and
    // limit 2, A9 would be split from C3, so the result is 1.
    std::size_t length = std::min(limit, text.size());
    while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        --length;
    }
    return length;
}

}  // namespace

TableReader::TableReader(std::string file) : file_(std::move(file)) {}

TableReader::~TableReader() {
    if (problems_ > kMaxLoggedProblems) {
        engine::log("%s: %d more problems not shown", file_.c_str(), problems_ - kMaxLoggedProblems);
    }
}

const Json::Value* TableReader::elements(const Json::Value& root) {
    if (!root.isArray()) {
        problem("the file is not a JSON array; the table stays empty");
        return nullptr;
    }
    return &root;
}

// Keeps a pointer to the caller's element, which must outlive the reads. A failed begin clears it,
// so later reads give 0 or empty text, not the previous element's values.
bool TableReader::begin(const Json::Value& element, int index) {
    index_ = index;
    if (!element.isObject()) {
        element_ = nullptr;
        problem("element " + std::to_string(index) + " is not an object; skipped");
        return false;
    }
    element_ = &element;
    return true;
}

const Json::Value* TableReader::find(const char* key) const {
    if (element_ == nullptr) {
        return nullptr;
    }
    // An explicit JSON null is still found, so it is logged as the wrong kind, while an absent key
    // falls back silently.
    return element_->find(key, key + std::strlen(key));
}

int TableReader::readInt(const char* key) {
    const Json::Value* value = find(key);
    if (value == nullptr) {
        return 0;
    }
    if (!isNumber(*value)) {
        keyProblem(key, "not a number; read as 0");
        return 0;
    }
    if (value->isInt()) {
        return value->asInt();
    }
    // A decimal is truncated toward zero; what does not fit is clamped.
    const double number = std::trunc(value->asDouble());
    if (std::isnan(number)) {
        keyProblem(key, "not a number; read as 0");
        return 0;
    }
    // Truncation came first, so 2147483647.5 passes as 2147483647 unlogged, while 3000000000 is
    // clamped. Past both checks the cast cannot overflow.
    if (number > static_cast<double>(INT_MAX)) {
        keyProblem(key, "too large for an int; clamped");
        return INT_MAX;
    }
    if (number < static_cast<double>(INT_MIN)) {
        keyProblem(key, "too small for an int; clamped");
        return INT_MIN;
    }
    return static_cast<int>(number);
}

float TableReader::readFloat(const char* key) {
    const Json::Value* value = find(key);
    if (value == nullptr) {
        return 0.0f;
    }
    if (!isNumber(*value)) {
        keyProblem(key, "not a number; read as 0");
        return 0.0f;
    }
    const double number = value->asDouble();
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::isnan(number)) {
        keyProblem(key, "not a number; read as 0");
        return 0.0f;
    }
    // Compared as doubles, before narrowing: 1e39 becomes the largest float and -1e39 its
    // negative.
    if (number > kMax || number < -kMax) {
        keyProblem(key, "too large for a float; clamped");
        return number > 0 ? static_cast<float>(kMax) : static_cast<float>(-kMax);
    }
    return static_cast<float>(number);
}

void TableReader::readText(const char* key, char* field, std::size_t width) {
    // Zeroing the whole field first makes each early return leave empty text and supplies the
    // terminator after the copy, which takes at most width - 1 bytes.
    std::memset(field, 0, width);
    const Json::Value* value = find(key);
    if (value == nullptr || width == 0) {
        return;
    }
    if (!value->isString()) {
        keyProblem(key, "not a string; read as empty");
        return;
    }
    const std::string text = value->asString();
    std::size_t length = text.size();
    if (length > width - 1) {
        length = utf8Prefix(text, width - 1);
        keyProblem(key, "longer than " + std::to_string(width - 1) + " bytes; cut");
    }
    std::memcpy(field, text.data(), length);
}

std::string TableReader::describe(int value) { return std::to_string(value); }

std::string TableReader::describe(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

bool TableReader::clampField(const char* key, int& value, int low, int high) {
    const int held = std::clamp(value, low, high);
    if (held == value) return false;
    keyProblem(key, describe(value) + " is outside " + describe(low) + " to " + describe(high) + "; brought to " +
                        describe(held));
    value = held;
    return true;
}

bool TableReader::clampField(const char* key, float& value, float low, float high) {
    // clamp would hand a NaN straight back, so it becomes low; as NaN equals nothing, the change
    // is also logged and stored.
    const float held = std::isnan(value) ? low : std::clamp(value, low, high);
    if (held == value) return false;
    keyProblem(key, describe(value) + " is outside " + describe(low) + " to " + describe(high) + "; brought to " +
                        describe(held));
    value = held;
    return true;
}

void TableReader::skipRecord(const char* key, const std::string& why) { keyProblem(key, why + "; record skipped"); }

void TableReader::problem(const std::string& what) {
    // The count goes on past the limit because the destructor reports the rest: 25 problems give
    // 20 lines and then "5 more".
    if (++problems_ <= kMaxLoggedProblems) {
        engine::log("%s: %s", file_.c_str(), what.c_str());
    }
}

void TableReader::keyProblem(const char* key, const std::string& what) {
    problem("element " + std::to_string(index_) + ", " + key + ": " + what);
}
