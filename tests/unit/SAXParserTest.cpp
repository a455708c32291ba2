// The SAX reader: the events of well-formed documents, one text run per run
// whatever the buffering, and malformed documents reported with their place.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MemoryFileSystem.h"
#include "engine/text/SAXParser.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// "<name a=1 b=2>", "</name>", "'text'".
class TraceDelegate : public SAXDelegate {
public:
    void onStartElement(const std::string& name, const SAXAttributes& attributes) override {
        std::string e = "<" + name;
        // Written in the order received, so a change in attribute order changes the trace.
        for (const auto& a : attributes) e += " " + a.first + "=" + a.second;
        events.push_back(e + ">");
    }
    void onEndElement(const std::string& name) override { events.push_back("</" + name + ">"); }
    void onText(const std::string& text) override { events.push_back("'" + text + "'"); }
    Events events;
};

// Uses a new parser and trace for each call, so no state passes between cases. The events are
// returned even when the parse fails, which lets tests see how far it got.
Events parsed(const std::string& xml, bool* ok = nullptr) {
    TraceDelegate trace;
    SAXParser parser;
    parser.setDelegate(&trace);
    const bool result = parser.parse(xml);
    if (ok) *ok = result;
    return trace.events;
}

TEST(SAXParserTest, WellFormedDocumentsGiveTheirEventsInOrder) {
    struct Case {
        const char* name;
        std::string xml;
        Events events;
    };
    // Entities, character references and CDATA must not split a run: &#233; and &#x263A; arrive as
    // the UTF-8 bytes C3 A9 and E2 98 BA within the text around them. An empty element such as
    // <i/> gives both a start and an end. Backslash escapes mean nothing to XML and pass through
    // for the receiver to handle. In an attribute, &#10; stays a line break, where a literal one
    // would be turned into a space.
    const Case cases[] = {
        {"strings file",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources><string name=\"ok\">OK</string></resources>",
         {"<resources>", "<string name=ok>", "'OK'", "</string>", "</resources>"}},
        {"attributes keep their order",
         "<a z=\"1\" b=\"2\" m='3'/>", {"<a z=1 b=2 m=3>", "</a>"}},
        {"entities and character references are decoded inside one run",
         "<s>Tom &amp; Jerry &lt;3 &#233;&#x263A;</s>", {"<s>", "'Tom & Jerry <3 \xC3\xA9\xE2\x98\xBA'", "</s>"}},
        {"CDATA joins the run around it",
         "<s>a<![CDATA[<b>&x;]]>c</s>", {"<s>", "'a<b>&x;c'", "</s>"}},
        {"text between tags is its own run, comments drop out",
         "<r>one<!-- gone --><i/>two\n</r>", {"<r>", "'one'", "<i>", "</i>", "'two\n'", "</r>"}},
        {"escaped letters stay as written", "<s>Line\\nnext \\' ok</s>", {"<s>", "'Line\\nnext \\' ok'", "</s>"}},
        {"UTF-8 text and names", "<caf\xC3\xA9 t=\"\xED\x95\x9C\">\xE6\x97\xA5</caf\xC3\xA9>",
         {"<caf\xC3\xA9 t=\xED\x95\x9C>", "'\xE6\x97\xA5'", "</caf\xC3\xA9>"}},
        {"an internal entity", "<!DOCTYPE r [<!ENTITY app \"Crayons\">]><r>&app;!</r>",
         {"<r>", "'Crayons!'", "</r>"}},
        {"attribute whitespace and entities", "<a v=\"x&#10;y &quot;q&quot;\"/>",
         {"<a v=x\ny \"q\">", "</a>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected result, so the check fails if the parse leaves it
        // unset.
        bool ok = false;
        EXPECT_EQ(parsed(c.xml, &ok), c.events);
        EXPECT_TRUE(ok);
    }
}

TEST(SAXParserTest, MalformedDocumentsFailWithTheirLineAndColumn) {
    struct Case {
        const char* name;
        std::string xml;
        const char* place;  // "line:column" in the log line
    };
    // Lines and columns count from 1 and point at where the fault is noticed. For the mismatched
    // tag that is the name in </b>, after two spaces, <a> and </, so column 8. The unclosed root
    // is noticed only at the end, one past its 38 characters. The text with a NUL passes its
    // length of 10, without which the string would stop at <r>a.
    const Case cases[] = {
        {"empty", "", ":1:1:"},
        {"mismatched tag", "<r>\n  <a></b>\n</r>", ":2:8:"},
        {"unclosed root", "<resources><string name=\"a\">x</string>", ":1:39:"},
        {"undefined entity", "<r>&nope;</r>", ":1:4:"},
        {"duplicate attribute", "<r a=\"1\" a=\"2\"/>", ":1:10:"},
        {"text after the root", "<r/>junk", ":1:5:"},
        {"two roots", "<a/><b/>", ":1:5:"},
        {"not UTF-8", std::string("<r>\xFF\xFE</r>"), ":1:4:"},
        {"a NUL byte", std::string("<r>a\0b</r>", 10), ":1:5:"},
        {"unquoted attribute", "<r a=1/>", ":1:6:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened anew for each case, so the count below covers this parse alone.
        ScopedLogCapture log;
        bool ok = true;
        parsed(c.xml, &ok);
        EXPECT_FALSE(ok);
        // One fault gives exactly one log line. The assertion stops the test here, before the code
        // below indexes an empty list.
        ASSERT_EQ(log.sink().lines().size(), 1u);
        // Text parsed from memory has no path, so <buffer> stands in its place before the line and
        // column.
        EXPECT_NE(log.sink().lines()[0].message.find(std::string("<buffer>") + c.place), std::string::npos)
            << log.sink().lines()[0].message;
    }
}

TEST(SAXParserTest, TheEventsBeforeAFaultAreDeliveredAndNothingAfter) {
    // The start of the second s is out before </x> fails, so a delegate can see a start without
    // its end and must not count on matching pairs when the parse fails.
    bool ok = true;
    // The text that the bad tag cuts off is not delivered either.
    EXPECT_EQ(parsed("<r><s name=\"a\">A</s><s name=\"b\">B</x><s>C</s></r>", &ok),
              (Events{"<r>", "<s name=a>", "'A'", "</s>", "<s name=b>"}));
    EXPECT_FALSE(ok);
}

TEST(SAXParserTest, LongTextComesInOneRunAcrossTheParsersBuffers) {
    // Well past one 64 KiB piece, with entities on the seams.
    std::string text;
    // Each unit of the loop is 7 bytes, 210,000 in all. After the 6 bytes of the opening tags, a
    // cut at 65,536 bytes falls 3 bytes into a unit, between the & and the amp; of an entity.
    std::string xml = "<r><s>";
    for (int i = 0; i < 30000; ++i) {
        xml += "ab&amp;";
        text += "ab&";
    }
    xml += "</s></r>";
    // Passing each buffer or decoded entity on by itself would give several text events here
    // instead of one.
    EXPECT_EQ(parsed(xml), (Events{"<r>", "<s>", "'" + text + "'", "</s>", "</r>"}));
}

TEST(SAXParserTest, FindAttributeTakesTheFirstOfThatName) {
    // Built by hand, because the parser rejects a document that repeats an attribute.
    const SAXAttributes attributes = {{"id", "1"}, {"name", "first"}, {"name", "second"}};
    // The result is a pointer, null when the name is missing, so it is checked before the next
    // line follows it.
    ASSERT_NE(findAttribute(attributes, "name"), nullptr);
    EXPECT_EQ(*findAttribute(attributes, "name"), "first");
    EXPECT_EQ(findAttribute(attributes, "missing"), nullptr);
    EXPECT_EQ(findAttribute({}, "name"), nullptr);
}

class SAXParserFileTest : public ::testing::Test {
protected:
    // Files are added while the test still owns the file system; setBackend then takes it over and
    // mem is empty. FileUtils is a shared instance, so TearDown removes this backend again to keep
    // the files from other tests.
    void SetUp() override {
        auto mem = std::make_unique<MemoryFileSystem>();
        mem->addFile("/pack/string/strings.xml", "<resources><string name=\"k\">v</string></resources>");
        mem->addFile("/pack/string/empty.xml", "");
        mem->addFile("/pack/string/broken.xml", "<resources>\n<string name=\"k\">v</resources>");
        fu->reset();
        fu->setBackend(std::move(mem));
        fu->setSearchPaths({"/pack"});
        parser.setDelegate(&trace);
    }
    void TearDown() override {
        fu->reset();
        fu->setBackend(nullptr);
    }
    FileUtils* fu = FileUtils::getInstance();
    // Declared before the parser that points at it, so it is destroyed after the parser.
    TraceDelegate trace;
    SAXParser parser;
};

TEST_F(SAXParserFileTest, FilesAreFoundThroughTheSearchPaths) {
    // The relative path is joined to the search path and found as /pack/string/strings.xml.
    EXPECT_TRUE(parser.parseFile("string/strings.xml"));
    EXPECT_EQ(trace.events, (Events{"<resources>", "<string name=k>", "'v'", "</string>", "</resources>"}));
}

TEST_F(SAXParserFileTest, MissingEmptyAndBrokenFilesFailAndSaySo) {
    struct Case {
        const char* path;
        const char* logged;
    };
    const Case cases[] = {
        {"string/missing.xml", "string/missing.xml"},
        {"string/empty.xml", "string/empty.xml:1:1:"},
        {"string/broken.xml", "string/broken.xml:2:21: mismatched tag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ScopedLogCapture log;
        // One parser reads all three files, so a failure must not keep it from starting the next.
        EXPECT_FALSE(parser.parseFile(c.path));
        EXPECT_TRUE(log.contains(c.logged)) << (log.sink().lines().empty() ? "" : log.sink().lines()[0].message);
    }
}

TEST(SAXParserSetupTest, WithoutADelegateNothingIsParsed) {
    ScopedLogCapture log;
    SAXParser parser;
    // The document is well formed, so only the absent delegate can make this fail.
    EXPECT_FALSE(parser.parse("<r/>"));
    EXPECT_TRUE(log.contains("no delegate"));
}

TEST(SAXParserSetupTest, TheChosenEncodingOverridesTheDeclaration) {
    // Latin-1 bytes: read as such they become UTF-8 text; read as UTF-8 they
    // are malformed.
    const std::string latin1 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>caf\xE9</r>";
    TraceDelegate trace;
    // The encoding given here wins over the UTF-8 that the document declares: the byte E9 is read
    // as U+00E9 and delivered as C3 A9, since events carry UTF-8 whatever the source.
    SAXParser asLatin1("ISO-8859-1");
    asLatin1.setDelegate(&trace);
    EXPECT_TRUE(asLatin1.parse(latin1));
    EXPECT_EQ(trace.events, (Events{"<r>", "'caf\xC3\xA9'", "</r>"}));

    // Collects the error that the parse below is expected to log.
    ScopedLogCapture log;
    TraceDelegate other;
    // With no encoding chosen the declaration holds. In UTF-8, E9 opens a three-byte sequence, and
    // the < after it cannot continue one.
    SAXParser asUtf8;
    asUtf8.setDelegate(&other);
    EXPECT_FALSE(asUtf8.parse(latin1));
}

}  // namespace
}  // namespace engine
