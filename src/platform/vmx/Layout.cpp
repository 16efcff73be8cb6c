// Layout strings: comma-separated field codes, commas optional between
// one-character codes. "$" text, "%" 16-bit, "&" 32-bit, "#" double;
// "A<n>" before a type makes an array of n elements; "x<n>"/"X<n>" before
// "$" makes the text field a secondary index with keys n characters long.
#include "platform/vmx/Vmx.h"

#include <cctype>

namespace vmx {

namespace {

// Reads the decimal digits at `i` and leaves `i` on the first character after them. No digit at
// all is a failure, so a prefix such as "A%" is refused.
bool readNumber(const std::string& s, std::size_t& i, int& out)
{
    std::size_t start = i;
    long v = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        v = v * 10 + (s[i] - '0');
        // Checked after each digit, so a long run of digits stops here before `v` can overflow;
        // 1000000 itself still passes.
        if (v > 1000000) return false;
        ++i;
    }
    if (i == start) return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

// Builds the layout aside and moves it to `out` only at the end, so a refused text leaves `out` as
// it was. "A3%,x10$&" gives five types (three Int16, Text, Int32) and one index at position 3 with
// length 10. An empty text gives an empty layout.
bool parseLayout(const std::string& text, Layout& out)
{
    Layout layout;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ',' || c == ' ') {
            ++i;
            continue;
        }
        int count = 1;
        bool isArray = false;
        int indexLength = 0;
        bool unique = false;
        bool isIndex = false;
        if (c == 'A' || c == 'a') {
            ++i;
            if (!readNumber(text, i, count) || count <= 0) return false;
            isArray = true;
            if (i >= text.size()) return false;
            c = text[i];
        }
        // Looked at after the array prefix, so "A2x5$" gets this far and is refused below, while
        // "x5A2$" fails in the switch.
        if (c == 'x' || c == 'X') {
            unique = (c == 'X');
            ++i;
            if (!readNumber(text, i, indexLength) || indexLength <= 0) return false;
            isIndex = true;
            if (i >= text.size()) return false;
            c = text[i];
        }
        FieldType type;
        switch (c) {
        case '$': type = FieldType::Text; break;
        case '%': type = FieldType::Int16; break;
        case '&': type = FieldType::Int32; break;
        case '#': type = FieldType::Double; break;
        default: return false;
        }
        ++i;
        if (isIndex) {
            if (type != FieldType::Text || isArray) return false;
            // Taken before the type is appended, so the size is this field's own position, array
            // elements counted one by one.
            layout.indexes.push_back({static_cast<int>(layout.types.size()), indexLength, unique});
        }
        layout.types.insert(layout.types.end(), static_cast<std::size_t>(count), type);
    }
    out = std::move(layout);
    return true;
}

// One value per type, in layout order; the casts pick the alternative matching each field's type.
Record emptyRecord(const Layout& layout)
{
    Record r;
    r.reserve(layout.types.size());
    for (FieldType t : layout.types) {
        switch (t) {
        case FieldType::Text: r.emplace_back(std::string()); break;
        case FieldType::Int16: r.emplace_back(int16_t(0)); break;
        case FieldType::Int32: r.emplace_back(int32_t(0)); break;
        case FieldType::Double: r.emplace_back(0.0); break;
        }
    }
    return r;
}

} // namespace vmx
