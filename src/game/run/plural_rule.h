#pragma once
// Which plural form of a translated text a number takes, from the
// "Plural-Forms" line of a PO file's header: "nplurals=3; plural=(n==1 ? 0 :
// n%10>=2 && n%10<=4 ? 1 : 2);". The expression is the small C language
// gettext uses (n, whole numbers, ! * / % + - < > <= >= == != && || ?: and
// parentheses), read once and evaluated without recursion into the text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class PluralRule {
public:
    // English: "one" for 1, "other" for every other number.
    PluralRule();

    // The rule of a header value ("nplurals=2; plural=(n != 1);"); empty with the reason when it is not one.
    static std::optional<PluralRule> parse(std::string_view header_value, std::string* error = nullptr);

    size_t form_count() const { return _form_count; }
    // The form for the number, always below form_count (a rule that answers beyond it gives the last form).
    size_t form(uint64_t n) const;

private:
    enum class Op : uint8_t { N, NUMBER, NOT, MUL, DIV, MOD, ADD, SUB, LT, GT, LE, GE, EQ, NE, AND, OR, CHOOSE };
    struct Node {
        Op op = Op::N;
        uint64_t value = 0;
        // Operands by index into _nodes; CHOOSE uses all three (condition, then, else).
        int32_t a = -1, b = -1, c = -1;
    };
    class Reader;

    uint64_t evaluate(int32_t node, uint64_t n, int depth) const;

    size_t _form_count = 2;
    std::vector<Node> _nodes;
    int32_t _root = -1;
};

}  // namespace game
