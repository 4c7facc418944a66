#pragma once
// A small pull reader of the XML that flame files use: one root element, nested elements with
// attributes, text, comments, CDATA sections, the XML declaration, the references &lt; &gt; &amp;
// &quot; &apos; and &#...;. It refuses document type declarations (and with them entity definitions),
// other processing instructions and anything not well formed; elements nest at most kMaxDepth deep and
// carry at most kMaxAttributes attributes, so untrusted input costs memory in proportion to its size.
//
// Slips that real flame writers make are read as they meant: an attribute value without quotes
// (it runs to the next blank or ">"), and the root closed by an end tag that names it in another case
// or with an "s" more or less (<flame> ... </Flames>).

#include "platform/error.h"

#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct XmlAttribute {
    std::string name;
    std::string value; // references decoded
};

class XmlReader {
  public:
    static constexpr int kMaxDepth = 64;
    static constexpr std::size_t kMaxAttributes = 1024;

    enum class Event { StartElement, EndElement, EndOfDocument };

    explicit XmlReader(std::string_view text);

    // Lets the document hold several root elements named `name` one after the other, as Electric
    // Sheep's genome files hold several <flame> elements with no element around them.
    void allowRepeatedRoot(std::string name) { repeatableRoot_ = std::move(name); }

    // The next element boundary; an error ("line 3: ...") ends the reading.
    Result<Event> next();

    // Of the element just started or ended.
    const std::string& name() const { return name_; }
    // Of the element just started.
    const std::vector<XmlAttribute>& attributes() const { return attributes_; }
    const std::string* attribute(std::string_view name) const;
    int line() const { return line_; }              // where the element's tag begins, 1-based
    int depth() const { return int(open_.size()); } // open elements, including one just started
    // The text (references decoded, CDATA included) between the previous element boundary and this one.
    const std::string& text() const { return textRun_; }

  private:
    Result<Event> startTag();
    Result<Event> endTag();
    Result<void> skipMarkup(); // comments, CDATA, the declaration
    Result<void> readText();
    Result<std::string_view> unquotedValue(const std::string& attributeName, int line);
    bool closesRoot(std::string_view endName) const;
    Result<std::string> decoded(std::string_view raw, int line) const;
    std::string_view nameAt();
    void advance(std::size_t n);
    bool startsWith(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }

    std::string_view text_;
    std::size_t pos_ = 0;
    int lineAtPos_ = 1;
    std::vector<std::pair<std::string, int>> open_; // names and lines of the open elements
    bool rootSeen_ = false;
    std::string rootName_, repeatableRoot_;
    bool closeAfterStart_ = false; // the element just started was written <name/>
    std::string name_;
    std::vector<XmlAttribute> attributes_;
    std::string textRun_;
    int line_ = 0;
};

} // namespace qm
