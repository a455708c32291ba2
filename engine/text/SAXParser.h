// An event-driven XML reader over expat: the delegate hears each start tag
// with its attributes in document order, each end tag and each run of text.
// A malformed document is reported with its line and column through the
// log and the parse returns false; the events before the fault have been
// delivered by then, except the text run the fault cuts short.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using SAXAttributes = std::vector<std::pair<std::string, std::string>>;

// The value of the first attribute called `name`, null when there is none.
const std::string* findAttribute(const SAXAttributes& attributes, const std::string& name);

class SAXDelegate {
public:
    virtual ~SAXDelegate() = default;
    virtual void onStartElement(const std::string& name, const SAXAttributes& attributes) = 0;
    virtual void onEndElement(const std::string& name) = 0;
    // All the text between two tags in one call, entities and CDATA already
    // decoded, never split by the parser's buffering.
    virtual void onText(const std::string& text) = 0;
};

class SAXParser {
public:
    // The document is read as `encoding` whatever it declares; "" lets the
    // document's own declaration (or UTF-8) decide.
    explicit SAXParser(std::string encoding = "UTF-8") : encoding_(std::move(encoding)) {}

    // Not owned; delegates must not throw.
    void setDelegate(SAXDelegate* delegate) { delegate_ = delegate; }

    // A file found through FileUtils (search paths apply). False when it
    // cannot be read (logged by FileUtils) or is malformed (logged here).
    bool parseFile(const std::string& path);
    bool parse(const char* data, size_t size);
    bool parse(const std::string& xml) { return parse(xml.data(), xml.size()); }

private:
    bool parseNamed(const char* data, size_t size, const std::string& name);

    std::string encoding_;
    SAXDelegate* delegate_ = nullptr;
};

}  // namespace engine
