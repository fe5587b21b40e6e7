// A minimal JSON reader for the probe's output in tests: objects, arrays, strings (with the
// \" \\ \/ \n \t \uXXXX escapes, \u below 0x100 read as Latin-1), integers, true, false and
// null. A malformed text gives a null value and sets ok to false.
#pragma once

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kr::testing {

// Turns a text into a tree of Json values by recursive descent, with one position and one error
// flag shared by the whole parse. Value looks at the next character to choose the kind and calls
// itself for members and elements, while Eat, Word and String move the position on. An error
// clears the flag, which stops the enclosing loops, and Read then gives a null value in place of a
// partial tree. Lookups on the result give a shared null value for what is absent, so tests can
// chain them without checking each level.
struct Json {
    enum class Type { Null, Bool, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    long long number = 0;
    std::string string;
    std::vector<Json> array;
    std::map<std::string, Json> object;

    // The member key of an object; a null value when absent.
    const Json& operator[](const std::string& key) const {
        // Static, so the reference stays valid after the call and a chain such as
        // state["dialog"]["name"] is well defined when dialog is absent.
        static const Json kNull;
        auto it = object.find(key);
        return it == object.end() ? kNull : it->second;
    }
    const Json& operator[](std::size_t index) const {
        static const Json kNull;
        return index < array.size() ? array[index] : kNull;
    }
    // Tells an absent member from one that is present and null, which operator[] gives alike.
    bool Has(const std::string& key) const { return object.count(key) != 0; }
};

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // Parses the whole text as one value.
    Json Read(bool& ok) {
        // White space after the value is passed over, but other text is an error: "1 2" stops at
        // the 2 and ok becomes false.
        Json value = Value();
        Skip();
        ok = ok_ && pos_ == text_.size();
        return ok ? value : Json{};
    }

private:
    void Skip() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
            ++pos_;
        }
    }
    bool Eat(char c) {
        Skip();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Does not skip white space first, as Value has done so. A text that ends early compares
    // unequal, so "tru" is an error.
    bool Word(std::string_view w) {
        if (text_.substr(pos_, w.size()) == w) {
            pos_ += w.size();
            return true;
        }
        ok_ = false;
        return false;
    }
    std::string String() {
        std::string out;
        if (!Eat('"')) {
            ok_ = false;
            return out;
        }
        while (pos_ < text_.size() && text_[pos_] != '"') {
            char c = text_[pos_++];
            if (c == '\\' && pos_ < text_.size()) {
                const char e = text_[pos_++];
                switch (e) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    const auto code = std::stoul(std::string(text_.substr(pos_, 4)), nullptr, 16);
                    pos_ += 4;
                    out += static_cast<char>(code);
                    break;
                }
                default:
                    out += e;
                }
            } else {
                out += c;
            }
        }
        // The loop ends at a quote or at the end of the text, so this fails just for a string that
        // is never closed.
        if (!Eat('"')) {
            ok_ = false;
        }
        return out;
    }
    Json Value() {
        Json v;
        Skip();
        if (pos_ >= text_.size()) {
            ok_ = false;
            return v;
        }
        const char c = text_[pos_];
        if (c == '{') {
            v.type = Json::Type::Object;
            ++pos_;
            if (Eat('}')) {
                return v;
            }
            do {
                std::string key = String();
                if (!Eat(':')) {
                    ok_ = false;
                    return v;
                }
                // A repeated key keeps its last value.
                v.object[key] = Value();
            } while (ok_ && Eat(','));
            if (!Eat('}')) {
                ok_ = false;
            }
        } else if (c == '[') {
            v.type = Json::Type::Array;
            ++pos_;
            if (Eat(']')) {
                return v;
            }
            do {
                // In "[1,]" the second call meets the bracket, takes it for a number and fails, so
                // a trailing comma is an error.
                v.array.push_back(Value());
            } while (ok_ && Eat(','));
            if (!Eat(']')) {
                ok_ = false;
            }
        } else if (c == '"') {
            v.type = Json::Type::String;
            // The opening quote has not been passed yet; String takes it itself.
            v.string = String();
        } else if (c == 't' || c == 'f') {
            v.type = Json::Type::Bool;
            v.boolean = c == 't';
            Word(v.boolean ? "true" : "false");
        } else if (c == 'n') {
            Word("null");
        } else {
            v.type = Json::Type::Number;
            std::size_t used = 0;
            try {
                // stoll reads the leading digits and throws if there are none or the number does
                // not fit. 24 characters have room for the longest 64-bit value with its sign. Of
                // "1.5" it uses one character, and the ".5" left over makes the caller's next
                // check fail.
                v.number = std::stoll(std::string(text_.substr(pos_, 24)), &used);
            } catch (...) {
                ok_ = false;
            }
            pos_ += used;
        }
        return v;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Parses one line; fails the calling test's expectations through ok.
inline Json ParseJson(std::string_view text, bool& ok) {
    return JsonReader(text).Read(ok);
}

} // namespace kr::testing
