// The SAX reader: expat's callbacks turned into delegate calls.
#include "engine/text/SAXParser.h"

#include <expat.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

const char* const kTag = "SAXParser";
// Fed in pieces: expat takes an int length, and text runs must come out
// whole even when they straddle two pieces.
const size_t kChunk = 64 * 1024;

// The state of one parse, handed to each callback as expat's user pointer. Text gathers here until
// a tag or the end of the document shows that the run is complete.
struct Session {
    SAXDelegate* delegate;
    std::string text;  // character data not yet delivered

    void flushText() {
        // Two tags with nothing between them, as in <a><b>, cause no onText call.
        if (text.empty()) return;
        delegate->onText(text);
        text.clear();
    }
};

void XMLCALL onStart(void* user, const XML_Char* name, const XML_Char** atts) {
    auto* s = static_cast<Session*>(user);
    // Text before this tag must reach the delegate first, or it would seem to belong inside the
    // new element.
    s->flushText();
    SAXAttributes attributes;
    // expat lists names and values alternately and ends with a null, so {"id", "7", null} becomes
    // one pair.
    for (int i = 0; atts && atts[i]; i += 2) attributes.emplace_back(atts[i], atts[i + 1]);
    s->delegate->onStartElement(name, attributes);
}

void XMLCALL onEnd(void* user, const XML_Char* name) {
    auto* s = static_cast<Session*>(user);
    s->flushText();
    s->delegate->onEndElement(name);
}

void XMLCALL onCharacters(void* user, const XML_Char* text, int length) {
    // expat may split one run over several calls, and its text is not null-terminated, so exactly
    // length characters are appended.
    static_cast<Session*>(user)->text.append(text, static_cast<size_t>(length));
}

}  // namespace

// The result points into the list itself. The list onStart builds dies when the callback returns,
// so a delegate must copy what it keeps.
const std::string* findAttribute(const SAXAttributes& attributes, const std::string& name) {
    for (const auto& attribute : attributes) {
        if (attribute.first == name) return &attribute.second;
    }
    return nullptr;
}

bool SAXParser::parseFile(const std::string& path) {
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getFileData(path);
    // An empty result alone does not mean failure: a file that exists but is empty goes on to
    // expat, which reports it as malformed.
    if (bytes.empty() && !FileUtils::getInstance()->isFileExist(path)) return false;  // FileUtils has logged it
    return parseNamed(reinterpret_cast<const char*>(bytes.data()), bytes.size(), path);
}

bool SAXParser::parse(const char* data, size_t size) { return parseNamed(data, size, "<buffer>"); }

bool SAXParser::parseNamed(const char* data, size_t size, const std::string& name) {
    if (!delegate_) {
        logDebug(kTag, "%s: no delegate to hand the document to", name.c_str());
        return false;
    }
    if (!data) size = 0;
    XML_Parser parser = XML_ParserCreate(encoding_.empty() ? nullptr : encoding_.c_str());
    if (!parser) {
        logDebug(kTag, "%s: cannot create a parser for encoding '%s'", name.c_str(), encoding_.c_str());
        return false;
    }
    Session session{delegate_, std::string()};
    XML_SetUserData(parser, &session);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onCharacters);

    bool ok = true;
    size_t offset = 0;
    // The body runs at least once, so an empty document still gets its final call and its error.
    do {
        const size_t piece = size - offset < kChunk ? size - offset : kChunk;
        // For 150000 bytes the pieces are 65536, 65536 and 18928, and only the third ends at size
        // and is flagged final.
        const bool last = offset + piece == size;
        if (XML_Parse(parser, data + offset, static_cast<int>(piece), last ? 1 : 0) == XML_STATUS_ERROR) {
            // Columns counted from 1, as editors show them.
            logDebug(kTag, "%s:%lu:%lu: %s", name.c_str(),
                     static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)),
                     static_cast<unsigned long>(XML_GetCurrentColumnNumber(parser)) + 1,
                     XML_ErrorString(XML_GetErrorCode(parser)));
            ok = false;
            break;
        }
        offset += piece;
    } while (offset < size);
    if (ok) session.flushText();
    // Success and error both arrive here. A throwing delegate would skip this, which is one reason
    // it must not throw.
    XML_ParserFree(parser);
    return ok;
}

}  // namespace engine
