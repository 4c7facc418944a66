/*
 * Pulls one element boundary at a time from a text it only views, never copies. next() clears the
 * text run, hands out the end owed to a self-closed tag, then reads text runs and skips comments,
 * CDATA sections and the declaration until it meets an end tag or a start tag. open_ is the stack
 * of open elements with their lines: startTag pushes and endTag pops it, while rootSeen_ and
 * rootName_ refuse a second root. advance() moves the position over text that may hold line breaks
 * and keeps lineAtPos_ in step, so each error carries the line where its construct began.
 */
#include "formats/xmlreader.h"

#include <algorithm>

namespace qm {
namespace {

Error errorAt(int line, const std::string& message) {
    return Error::content("line " + std::to_string(line) + ": " + message + ".");
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Bytes from 0x80 up are accepted as they stand, so UTF-8 encoded letters outside ASCII start and
// continue names without being decoded.
bool startsName(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || u >= 0x80;
}

// '#' is no name character in XML, but JWildfire names a variation's second use "julian#1#".
bool continuesName(char c) {
    return startsName(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '#';
}

// A word of a JWildfire parameter name after its first: anything up to a blank, "=", a quote or a bracket
// of the markup.
bool continuesJWildfireName(char c) {
    // A '/' passes here, so the caller checks for "/>" on its own.
    return !isSpace(c) && c != '=' && c != '"' && c != '\'' && c != '<' && c != '>';
}

// Picks one to four bytes by the size of the code point; e.g. 0xE9 takes the second branch and
// gives 0xC3 0xA9.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// The code point of a character reference's digits ("#65", "#x41"), or 0 when it names none.
std::uint32_t characterCode(std::string_view ref) {
    // The reference still holds its '#', so ref[1] decides the base: "#x41" reads the digits "41"
    // in hex and gives 0x41; only a lowercase 'x' selects hex.
    const bool hex = ref.size() > 1 && ref[1] == 'x';
    const std::string_view digits = ref.substr(hex ? 2 : 1);
    // At most eight digits keep the accumulation within 32 bits (99999999, or 0xFFFFFFFF in hex),
    // and the range check below then refuses anything too large.
    if (digits.empty() || digits.size() > 8) return 0;
    std::uint32_t code = 0;
    for (const char c : digits) {
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0) return 0;
        code = code * (hex ? 16 : 10) + std::uint32_t(d);
    }
    // Zero also serves as the failure value, so "&#0;" is refused along with surrogates and values
    // past 0x10FFFF.
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code <= 0x10FFFF && !surrogate ? code : 0;
}

} // namespace

XmlReader::XmlReader(std::string_view text) : text_(text) {
    if (startsWith("\xEF\xBB\xBF")) pos_ = 3; // a UTF-8 byte order mark
}

const std::string* XmlReader::attribute(std::string_view name) const {
    for (const XmlAttribute& a : attributes_)
        if (a.name == name) return &a.value;
    return nullptr;
}

void XmlReader::advance(std::size_t n) {
    // The clamp keeps pos_ from ever passing the end, and the newlines in the skipped span are
    // counted before the move.
    n = std::min(n, text_.size() - pos_);
    lineAtPos_ +=
        int(std::count(text_.begin() + std::ptrdiff_t(pos_), text_.begin() + std::ptrdiff_t(pos_ + n), '\n'));
    pos_ += n;
}

std::string_view XmlReader::nameAt() {
    const std::size_t start = pos_;
    // Names never hold a newline, so pos_ may step here without advance(); when the byte cannot
    // start a name the view is empty and pos_ is unchanged, which callers treat as an error.
    if (pos_ < text_.size() && startsName(text_[pos_])) {
        while (pos_ < text_.size() && continuesName(text_[pos_]))
            ++pos_;
    }
    return text_.substr(start, pos_ - start);
}

// Copies raw byte by byte and replaces each reference with what it names: "a&amp;b" becomes "a&b"
// and "&#x41;" becomes "A". Setting i to the ';' resumes the loop just after the reference.
Result<std::string> XmlReader::decoded(std::string_view raw, int line) const {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        // The first ';' after the '&' ends the reference, so "&lt x;" reads "lt x" as its name and
        // is refused as unknown.
        const std::size_t semi = raw.find(';', i);
        if (semi == std::string_view::npos) return errorAt(line, "\"&\" that starts no reference");
        const std::string_view ref = raw.substr(i + 1, semi - i - 1);
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        const auto named =
            std::find_if(std::begin(kNamed), std::end(kNamed), [&](const auto& n) { return n.first == ref; });
        if (named != std::end(kNamed)) {
            out += named->second;
        } else if (const std::uint32_t code = ref.empty() || ref[0] != '#' ? 0 : characterCode(ref);
                   code != 0) {
            appendUtf8(out, code);
        } else {
            // Only the first 32 bytes of the reference are quoted, which keeps the message short.
            return errorAt(line, "unknown reference \"&" + std::string(ref.substr(0, 32)) + ";\"");
        }
        i = semi;
    }
    return out;
}

Result<void> XmlReader::skipMarkup() {
    // The line is taken before anything moves, so a construct left open is reported where it
    // begins.
    const int line = lineAtPos_;
    auto skipPast = [&](std::string_view end, const char* what) -> Result<void> {
        const std::size_t found = text_.find(end, pos_);
        if (found == std::string_view::npos) return errorAt(line, std::string(what) + " is not closed");
        advance(found + end.size() - pos_);
        return {};
    };
    if (startsWith("<!--")) return skipPast("-->", "a comment");
    if (startsWith("<![CDATA[")) {
        if (open_.empty()) return errorAt(line, "a CDATA section outside the elements");
        // 9 is the length of "<![CDATA["; once skipPast has passed "]]>", pos_ - 3 marks the end
        // of the content: "<![CDATA[ab]]>" appends "ab", with no references decoded.
        const std::size_t start = pos_ + 9;
        if (auto skipped = skipPast("]]>", "a CDATA section"); !skipped.ok()) return skipped;
        textRun_.append(text_.substr(start, pos_ - 3 - start));
        return {};
    }
    if (startsWith("<!"))
        return errorAt(line, "document type declarations and entity definitions are not accepted");
    // "<?": only the XML declaration, before everything else.
    const bool declaration = startsWith("<?xml") && pos_ + 5 < text_.size() && isSpace(text_[pos_ + 5]);
    // The declaration counts only when nothing but blanks, after an optional byte order mark,
    // comes before it.
    const bool first =
        text_.find_first_not_of(" \t\r\n", text_.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0) == pos_;
    if (!declaration || !first) return errorAt(line, "processing instructions are not accepted");
    return skipPast("?>", "the XML declaration");
}

Result<void> XmlReader::readText() {
    const int line = lineAtPos_;
    // find gives npos when no '<' remains, and min turns that into the end of the text.
    const std::size_t end = std::min(text_.find('<', pos_), text_.size());
    const std::string_view run = text_.substr(pos_, end - pos_);
    // Blanks around the root are allowed; text outside it is never decoded or kept.
    if (open_.empty() && run.find_first_not_of(" \t\r\n") != std::string_view::npos)
        return errorAt(line, "text outside the root element");
    // Runs split by comments or CDATA sections add up in textRun_, so text() returns them joined.
    if (!open_.empty()) {
        auto checked = decoded(run, line);
        if (!checked.ok()) return checked.error();
        textRun_ += checked.value();
    }
    advance(end - pos_);
    return {};
}

// The end tag of the root may name it in another case, or with an "s" more or less: writers of single
// flames close <flame> with </Flames>, and readers in the field accept it.
bool XmlReader::closesRoot(std::string_view endName) const {
    // Only the root, as the single open element, gets this leniency: inner end tags must match
    // exactly.
    if (open_.size() != 1) return false;
    const auto lower = [](std::string_view s) {
        std::string out(s);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        // Drops one trailing 's' after lowering, so "Flames" and "flame" both become "flame".
        if (!out.empty() && out.back() == 's') out.pop_back();
        return out;
    };
    return lower(endName) == lower(open_.back().first);
}

// A value written without quotes runs to the next blank or ">"; a "/" just before ">" closes the tag.
Result<std::string_view> XmlReader::unquotedValue(const std::string& attributeName, int line) {
    const std::size_t start = pos_;
    std::size_t end = start;
    while (end < text_.size() && !isSpace(text_[end]) && text_[end] != '>')
        ++end;
    // In "<x a=1/>" the scan stops at '>' and steps back over the '/', so raw is "1" and pos_ is
    // left on "/>" for startTag to close the element; "a=/>" steps back to start and has no value.
    if (end > start && end < text_.size() && text_[end] == '>' && text_[end - 1] == '/') --end;
    if (end == start) return errorAt(line, "the attribute \"" + attributeName + "\" has no value");
    const std::string_view raw = text_.substr(start, end - start);
    // A quote, '<' or '=' inside would mean markup or a second attribute, so the value is refused.
    if (raw.find_first_of("<\"'=") != std::string_view::npos)
        return errorAt(line, "a malformed value of \"" + attributeName + "\"");
    advance(end - pos_);
    return raw;
}

Result<XmlReader::Event> XmlReader::endTag() {
    line_ = lineAtPos_;
    // Skips "</"; line_ already points at the tag's start.
    advance(2);
    name_ = std::string(nameAt());
    while (pos_ < text_.size() && isSpace(text_[pos_]))
        advance(1);
    // Blanks may come between the name and '>', but nothing else may.
    if (name_.empty() || pos_ == text_.size() || text_[pos_] != '>')
        return errorAt(line_, "a malformed end tag");
    advance(1);
    if (open_.empty()) return errorAt(line_, "</" + name_ + "> closes no element");
    if (open_.back().first != name_ && !closesRoot(name_))
        return errorAt(line_, "</" + name_ + "> closes <" + open_.back().first + "> of line " +
                                  std::to_string(open_.back().second));
    open_.pop_back();
    return Event::EndElement;
}

Result<XmlReader::Event> XmlReader::startTag() {
    line_ = lineAtPos_;
    advance(1);
    name_ = std::string(nameAt());
    if (name_.empty()) return errorAt(line_, "\"<\" that starts no element");
    // After the root closes, another element may open only when it has the root's name and
    // allowRepeatedRoot named it too.
    if (open_.empty() && rootSeen_ && !(name_ == rootName_ && name_ == repeatableRoot_))
        return errorAt(line_, "a second root element <" + name_ + ">");
    if (open_.empty()) rootName_ = name_;
    attributes_.clear();
    while (true) {
        // before is the position ahead of the blanks: "<a b=\"1\"c=\"2\">" reaches 'c' without
        // skipping any blank, so it fails the check below.
        const std::size_t before = pos_;
        while (pos_ < text_.size() && isSpace(text_[pos_]))
            advance(1);
        if (pos_ == text_.size()) return errorAt(line_, "the tag <" + name_ + "> is not closed");
        if (startsWith("/>") || text_[pos_] == '>') {
            closeAfterStart_ = text_[pos_] == '/';
            advance(closeAfterStart_ ? 2 : 1);
            break;
        }
        const int line = lineAtPos_;
        if (pos_ == before) return errorAt(line, "attributes must be separated by blanks");
        std::string attributeName(nameAt());
        while (pos_ < text_.size() && isSpace(text_[pos_]))
            advance(1);
        // JWildfire writes some parameters' names with blanks and brackets ("crop_trapezoid_Base Sup.=",
        // "hamid_js_filled (0/1)="): a name of several words, one blank between them, when an "=" follows
        // the last.
        while (!attributeName.empty() && pos_ < text_.size() && continuesJWildfireName(text_[pos_]) &&
               !startsWith("/>")) {
            std::size_t end = pos_;
            while (end < text_.size() && continuesJWildfireName(text_[end]))
                ++end;
            attributeName += ' ';
            attributeName.append(text_.substr(pos_, end - pos_));
            advance(end - pos_);
            while (pos_ < text_.size() && isSpace(text_[pos_]))
                advance(1);
        }
        if (attributeName.empty() || !startsWith("="))
            return errorAt(line, "a malformed attribute in <" + name_ + ">");
        advance(1);
        while (pos_ < text_.size() && isSpace(text_[pos_]))
            advance(1);
        if (pos_ == text_.size()) return errorAt(line_, "the tag <" + name_ + "> is not closed");
        std::string_view raw;
        if (text_[pos_] == '"' || text_[pos_] == '\'') {
            const char quote = text_[pos_];
            // The value runs to the same quote that opened it, so the other quote may appear
            // inside.
            const std::size_t close = text_.find(quote, pos_ + 1);
            if (close == std::string_view::npos)
                return errorAt(line, "the value of \"" + attributeName + "\" is not closed");
            raw = text_.substr(pos_ + 1, close - pos_ - 1);
            if (raw.find('<') != std::string_view::npos)
                return errorAt(line, "\"<\" in the value of \"" + attributeName + "\"");
            advance(close + 1 - pos_);
        } else {
            auto unquoted = unquotedValue(attributeName, line);
            if (!unquoted.ok()) return unquoted.error();
            raw = unquoted.value();
        }
        auto value = decoded(raw, line);
        if (!value.ok()) return value.error();
        // The duplicate check comes after the value is decoded, so a bad reference is reported
        // before a duplicate name.
        if (attribute(attributeName))
            return errorAt(line, "the attribute \"" + attributeName + "\" is given twice");
        if (attributes_.size() == kMaxAttributes)
            return errorAt(line, "more than " + std::to_string(kMaxAttributes) + " attributes");
        attributes_.push_back({std::move(attributeName), std::move(value.value())});
    }
    // Checked after the attributes and before the push, so open_ never holds more than kMaxDepth
    // elements.
    if (open_.size() == std::size_t(kMaxDepth))
        return errorAt(line_, "elements nested more than " + std::to_string(kMaxDepth) + " deep");
    // A self-closed element is pushed too; the next call to next() pops it.
    open_.emplace_back(name_, line_);
    rootSeen_ = true;
    return Event::StartElement;
}

Result<XmlReader::Event> XmlReader::next() {
    textRun_.clear();
    // "<a/>" gives StartElement and then, on the next call, EndElement without reading further,
    // and its text() is empty.
    if (closeAfterStart_) {
        closeAfterStart_ = false;
        open_.pop_back();
        return Event::EndElement;
    }
    while (pos_ < text_.size()) {
        if (text_[pos_] != '<') {
            if (auto t = readText(); !t.ok()) return t.error();
            continue;
        }
        if (startsWith("</")) return endTag();
        if (startsWith("<!") || startsWith("<?")) {
            if (auto skipped = skipMarkup(); !skipped.ok()) return skipped.error();
            continue;
        }
        return startTag();
    }
    // At the end of the text, the innermost element still open is reported at the line of its
    // start tag.
    if (!open_.empty()) return errorAt(open_.back().second, "<" + open_.back().first + "> is not closed");
    // Reached by a text that holds only blanks, comments or the declaration.
    if (!rootSeen_) return Error::content("no element in the file.");
    return Event::EndOfDocument;
}

} // namespace qm
