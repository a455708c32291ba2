// Key-value store: lazy load, flat JSON text, atomic rewrite on every set.
#include "engine/platform/UserDefault.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

const char* kTag = "UserDefault";
const char* kFileName = "UserDefault.json";

struct Reader {
    const std::string& s;
    size_t i = 0;

    void skipSpace() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
    }
    bool eat(char c) {
        skipSpace();
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    static void appendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    bool hex4(unsigned& cp) {
        if (i + 4 > s.size()) return false;
        cp = 0;
        for (int k = 0; k < 4; ++k) {
            char c = s[i++];
            cp <<= 4;
            if (c >= '0' && c <= '9') cp |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') cp |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') cp |= static_cast<unsigned>(c - 'A' + 10);
            else return false;
        }
        return true;
    }
    bool escape(std::string& out) {
        if (i >= s.size()) return false;
        char c = s[i++];
        switch (c) {
        case '"': case '\\': case '/': out += c; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default: return false;
        }
        unsigned cp = 0;
        if (!hex4(cp)) return false;
        if (cp >= 0xD800 && cp < 0xDC00) {
            unsigned low = 0;
            if (i + 2 > s.size() || s[i] != '\\' || s[i + 1] != 'u') return false;
            i += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return false;
        }
        appendUtf8(out, cp);
        return true;
    }
    bool string(std::string& out) {
        if (!eat('"')) return false;
        out.clear();
        while (i < s.size()) {
            char c = s[i++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') out += c;
            else if (!escape(out)) return false;
        }
        return false;
    }
    // Hand-edited files may hold bare numbers or booleans; keep their text.
    bool bareValue(std::string& out) {
        skipSpace();
        size_t start = i;
        while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '-' ||
                                s[i] == '+' || s[i] == '.')) ++i;
        out = s.substr(start, i - start);
        if (out == "true" || out == "false") return true;
        if (out.empty()) return false;
        char* end = nullptr;
        std::strtod(out.c_str(), &end);
        return end && *end == '\0';
    }
    bool value(std::string& out) {
        skipSpace();
        return (i < s.size() && s[i] == '"') ? string(out) : bareValue(out);
    }
};

void appendQuoted(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

bool parseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

bool UserDefault::parse(const std::string& text, std::map<std::string, std::string>& out) {
    out.clear();
    Reader r{text};
    std::map<std::string, std::string> values;
    if (!r.eat('{')) return false;
    if (!r.eat('}')) {
        do {
            std::string key, value;
            if (!r.string(key) || !r.eat(':') || !r.value(value)) return false;
            values[key] = value;
        } while (r.eat(','));
        if (!r.eat('}')) return false;
    }
    r.skipSpace();
    if (r.i != text.size()) return false;
    out.swap(values);
    return true;
}

std::string UserDefault::serialize(const std::map<std::string, std::string>& values) {
    std::string out = "{";
    bool first = true;
    for (const auto& kv : values) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        appendQuoted(out, kv.first);
        out += ": ";
        appendQuoted(out, kv.second);
    }
    out += first ? "}\n" : "\n}\n";
    return out;
}

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

void UserDefault::resetForTesting(const std::string& directory) {
    UserDefault* u = getInstance();
    u->directory_ = directory;
    if (!u->directory_.empty() && u->directory_.back() != '/') u->directory_ += '/';
    u->loaded_ = false;
    u->values_.clear();
}

std::string UserDefault::getFilePath() {
    std::string dir = directory_.empty() ? FileUtils::getInstance()->getWritablePath() : directory_;
    return dir + kFileName;
}

void UserDefault::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    values_.clear();
    std::string path = getFilePath();
    auto& fs = FileUtils::getInstance()->backend();
    if (!fs.fileExists(path)) return;
    std::vector<uint8_t> data;
    if (!fs.readFile(path, data) ||
        !parse(std::string(data.begin(), data.end()), values_)) {
        logDebug(kTag, "ignoring unreadable or corrupt store %s", path.c_str());
        values_.clear();
    }
}

bool UserDefault::lookup(const std::string& key, std::string& out) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    out = it->second;
    return true;
}

void UserDefault::set(const std::string& key, const std::string& value) {
    ensureLoaded();
    values_[key] = value;
    flush();
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::string v;
    if (!lookup(key, v)) return defaultValue;
    if (v == "true" || v == "1") return true;
    if (v == "false" || v == "0") return false;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::string v;
    if (!lookup(key, v) || v.empty()) return defaultValue;
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(v.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || n < INT_MIN || n > INT_MAX) return defaultValue;
    return static_cast<int>(n);
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    double d = 0;
    std::string v;
    if (!lookup(key, v) || !parseDouble(v, d) || std::fabs(d) > FLT_MAX) return defaultValue;
    return static_cast<float>(d);
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    double d = 0;
    std::string v;
    if (!lookup(key, v) || !parseDouble(v, d)) return defaultValue;
    return d;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::string v;
    return lookup(key, v) ? v : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, value ? "true" : "false"); }

void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, std::to_string(value)); }

void UserDefault::setFloatForKey(const std::string& key, float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    set(key, buf);
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", value);
    set(key, buf);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

bool UserDefault::hasKey(const std::string& key) {
    ensureLoaded();
    return values_.count(key) != 0;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    ensureLoaded();
    if (values_.erase(key)) flush();
}

bool UserDefault::flush() {
    ensureLoaded();
    return writeFileAtomically(getFilePath(), serialize(values_));
}

}  // namespace engine
