/*
 * Reads a gettext-style plural header and works out which plural form a number takes. parse cuts
 * the count and the expression out of the header, and Reader turns the expression into nodes in
 * one flat vector that refer to their operands by index. form then walks that tree from the root
 * for a given n and keeps the result within the count. A header that cannot be read yields no rule
 * at all, only a reason.
 */
#include "game/run/plural_rule.h"

#include <fmt/format.h>

#include <cctype>

namespace game {

namespace {

// Far beyond any language's rule; a deeper text is refused rather than read.
constexpr int MAX_DEPTH = 256;
// Upper bound on nplurals; parse refuses a header that declares more forms.
constexpr size_t MAX_FORMS = 16;

}  // namespace

// A recursive-descent reader of the expression with C's precedence.
class PluralRule::Reader {
public:
    // Nodes go straight into the caller's vector, which must outlive the reader and should start
    // out empty.
    Reader(std::string_view text, std::vector<Node>& nodes) : _text(text), _nodes(nodes) {}

    // Entry point: the index returned is the root of the tree. The whole text must be used up, so
    // "n 1" is refused at the "1" instead of being read as plain n.
    std::optional<int32_t> expression() {
        auto node = choose(0);
        skip_space();
        if (node && _at != _text.size()) return fail("unexpected \"" + std::string(1, _text[_at]) + "\"");
        return node;
    }
    const std::string& error() const { return _error; }

private:
    // Keeps the first reason given. The empty result is passed up through every level, so reading
    // stops there.
    std::optional<int32_t> fail(std::string what) {
        if (_error.empty()) _error = std::move(what);
        return std::nullopt;
    }
    void skip_space() {
        while (_at < _text.size() && std::isspace(static_cast<unsigned char>(_text[_at]))) ++_at;
    }
    // Moves past the token only on a match; a miss skips nothing but spaces, so the caller can try
    // another token at the same place.
    bool take(std::string_view token) {
        skip_space();
        if (_text.substr(_at, token.size()) != token) return false;
        _at += token.size();
        return true;
    }
    // An operator that must not be the start of a longer one ("<" is not "<=").
    bool take_alone(std::string_view token, std::string_view not_followed_by) {
        skip_space();
        if (_text.substr(_at, token.size()) != token) return false;
        size_t next = _at + token.size();
        if (next < _text.size() && not_followed_by.find(_text[next]) != std::string_view::npos) return false;
        _at = next;
        return true;
    }
    // Appends a node and returns its index, with -1 for operands the operator does not have.
    // Indices stay valid when the vector grows, where pointers to nodes would not. Operands are
    // added first, so they sit at lower indices than the node using them.
    int32_t add(Op op, int32_t a = -1, int32_t b = -1, int32_t c = -1, uint64_t value = 0) {
        _nodes.push_back(Node{op, value, a, b, c});
        return static_cast<int32_t>(_nodes.size() - 1);
    }

    // Lowest precedence. Both branches are read by choose itself, which makes chains group to the
    // right: "a ? 0 : b ? 1 : 2" is a ? 0 : (b ? 1 : 2).
    std::optional<int32_t> choose(int depth) {
        if (depth > MAX_DEPTH) return fail("nested too deeply");
        auto condition = either(depth + 1);
        if (!condition) return std::nullopt;
        if (!take("?")) return condition;
        auto yes = choose(depth + 1);
        if (!yes) return std::nullopt;
        if (!take(":")) return fail("\"?\" without \":\"");
        auto no = choose(depth + 1);
        if (!no) return std::nullopt;
        return add(Op::CHOOSE, *condition, *yes, *no);
    }

    // One level of left-associative binary operators, over the next level.
    template <typename Next>
    std::optional<int32_t> binary(int depth, std::initializer_list<std::pair<std::string_view, Op>> ops, Next next) {
        auto left = (this->*next)(depth + 1);
        if (!left) return std::nullopt;
        // Each match wraps what was read so far as the left operand, so 9-3-2 becomes (9-3)-2 = 4,
        // not 9-(3-2) = 8. After a match the operators are tried again from the first; when none
        // fits, the operator belongs to a level further up.
        while (true) {
            bool matched = false;
            for (const auto& [token, op] : ops) {
                // "<" must not read the start of "<=", "!" of "!=", "=" alone is no operator.
                if (take_alone(token, token.size() == 1 && token != "!" ? "=|&" : "")) {
                    auto right = (this->*next)(depth + 1);
                    if (!right) return std::nullopt;
                    left = add(op, *left, *right);
                    matched = true;
                    break;
                }
            }
            if (!matched) return left;
        }
    }
    // From here to product each method is one precedence level and names the next tighter one as
    // its operand reader. Changing that chain changes how expressions group.
    std::optional<int32_t> either(int depth) { return binary(depth, {{"||", Op::OR}}, &Reader::both); }
    std::optional<int32_t> both(int depth) { return binary(depth, {{"&&", Op::AND}}, &Reader::equality); }
    std::optional<int32_t> equality(int depth) {
        return binary(depth, {{"==", Op::EQ}, {"!=", Op::NE}}, &Reader::relation);
    }
    std::optional<int32_t> relation(int depth) {
        return binary(depth, {{"<=", Op::LE}, {">=", Op::GE}, {"<", Op::LT}, {">", Op::GT}}, &Reader::sum);
    }
    std::optional<int32_t> sum(int depth) { return binary(depth, {{"+", Op::ADD}, {"-", Op::SUB}}, &Reader::product); }
    std::optional<int32_t> product(int depth) {
        return binary(depth, {{"*", Op::MUL}, {"/", Op::DIV}, {"%", Op::MOD}}, &Reader::unary);
    }
    // "!" binds tighter than any binary operator, so "!n%10" is (!n)%10. There is no unary minus:
    // "-1" is refused in primary.
    std::optional<int32_t> unary(int depth) {
        if (depth > MAX_DEPTH) return fail("nested too deeply");
        if (take_alone("!", "=")) {
            auto operand = unary(depth + 1);
            if (!operand) return std::nullopt;
            return add(Op::NOT, *operand);
        }
        return primary(depth + 1);
    }
    // The tightest level: parentheses, n or a number. A parenthesis goes back to choose nine depth
    // steps further down, so MAX_DEPTH allows 27 nested pairs and refuses the 28th.
    std::optional<int32_t> primary(int depth) {
        if (depth > MAX_DEPTH) return fail("nested too deeply");
        if (take("(")) {
            auto inner = choose(depth + 1);
            if (!inner) return std::nullopt;
            if (!take(")")) return fail("\"(\" without \")\"");
            return inner;
        }
        if (take("n")) return add(Op::N);
        skip_space();
        if (_at < _text.size() && std::isdigit(static_cast<unsigned char>(_text[_at]))) {
            uint64_t value = 0;
            while (_at < _text.size() && std::isdigit(static_cast<unsigned char>(_text[_at]))) {
                // Tested before the next digit is added, so the largest number that passes is
                // 10000000009, far from overflowing 64 bits.
                if (value > 1'000'000'000) return fail("number too large");
                value = value * 10 + static_cast<uint64_t>(_text[_at++] - '0');
            }
            return add(Op::NUMBER, -1, -1, -1, value);
        }
        return fail(_at < _text.size() ? "unexpected \"" + std::string(1, _text[_at]) + "\"" : "expression ends early");
    }

    std::string_view _text;
    size_t _at = 0;
    std::vector<Node>& _nodes;
    std::string _error;
};

// The rule before any header is read is n != 1: node 0 is n, node 1 the number 1, and node 2, the
// root, compares them. So 1 takes form 0 and every other number form 1.
PluralRule::PluralRule() {
    _nodes = {Node{Op::N}, Node{Op::NUMBER, 1}, Node{Op::NE, 0, 0, 1}};
    _root = 2;
}

// For "nplurals=2; plural=n>1;" count_text is "2" and expression_text is "n>1". The semicolon
// after the count is required, the last one is not: without it the expression runs to the end of
// the text.
std::optional<PluralRule> PluralRule::parse(std::string_view header_value, std::string* error) {
    auto fail = [error](std::string what) -> std::optional<PluralRule> {
        if (error) *error = std::move(what);
        return std::nullopt;
    };
    // "nplurals=N; plural=EXPR;" (the word "plural" also ends "nplurals", so the expression is looked for after it).
    size_t count_at = header_value.find("nplurals");
    if (count_at == std::string_view::npos) return fail("no nplurals");
    std::string_view after_count = header_value.substr(count_at + 8);
    size_t count_equals = after_count.find('=');
    if (count_equals == std::string_view::npos) return fail("nplurals without \"=\"");
    after_count = after_count.substr(count_equals + 1);
    size_t count_end = after_count.find(';');
    if (count_end == std::string_view::npos) return fail("no plural expression");
    std::string_view count_text = after_count.substr(0, count_end);
    std::string_view rest = after_count.substr(count_end + 1);
    size_t plural_at = rest.find("plural");
    if (plural_at == std::string_view::npos) return fail("no plural expression");
    rest = rest.substr(plural_at + 6);
    size_t equals = rest.find_first_not_of(" \t");
    if (equals == std::string_view::npos || rest[equals] != '=') return fail("plural without \"=\"");
    rest = rest.substr(equals + 1);
    std::string_view expression_text = rest.substr(0, rest.find(';'));

    std::string digits;
    for (char c : count_text) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        // At most three digits are gathered, so stoul cannot overflow: "100" fails the range check
        // below, "1000" fails here. Spaces are skipped even between digits.
        if (!std::isdigit(static_cast<unsigned char>(c)) || digits.size() > 2) return fail("nplurals is no number");
        digits += c;
    }
    if (digits.empty()) return fail("nplurals is no number");
    size_t count = std::stoul(digits);
    if (count < 1 || count > MAX_FORMS) return fail(fmt::format("nplurals={} is out of range", count));

    PluralRule rule;
    // Drops the default rule's nodes, so the tree holds only what this expression adds.
    rule._nodes.clear();
    Reader reader(expression_text, rule._nodes);
    auto root = reader.expression();
    if (!root) return fail("plural: " + reader.error());
    rule._root = *root;
    rule._form_count = count;
    return rule;
}

// Computes in unsigned 64 bits, with comparisons and logic giving 0 or 1. A subtraction below zero
// wraps to a huge number, which form then turns into the last form.
uint64_t PluralRule::evaluate(int32_t index, uint64_t n, int depth) const {
    const Node& node = _nodes[static_cast<size_t>(index)];
    auto value = [&](int32_t operand) { return evaluate(operand, n, depth + 1); };
    switch (node.op) {
        case Op::N: return n;
        case Op::NUMBER: return node.value;
        case Op::NOT: return value(node.a) == 0;
        case Op::MUL: return value(node.a) * value(node.b);
        // Dividing by zero gives 0 here and in MOD, where the C++ operators would be undefined.
        case Op::DIV: {
            uint64_t divisor = value(node.b);
            return divisor == 0 ? 0 : value(node.a) / divisor;
        }
        case Op::MOD: {
            uint64_t divisor = value(node.b);
            return divisor == 0 ? 0 : value(node.a) % divisor;
        }
        case Op::ADD: return value(node.a) + value(node.b);
        case Op::SUB: return value(node.a) - value(node.b);
        case Op::LT: return value(node.a) < value(node.b);
        case Op::GT: return value(node.a) > value(node.b);
        case Op::LE: return value(node.a) <= value(node.b);
        case Op::GE: return value(node.a) >= value(node.b);
        case Op::EQ: return value(node.a) == value(node.b);
        case Op::NE: return value(node.a) != value(node.b);
        // AND, OR and CHOOSE evaluate only the operands they need, as in C.
        case Op::AND: return value(node.a) != 0 && value(node.b) != 0;
        case Op::OR: return value(node.a) != 0 || value(node.b) != 0;
        case Op::CHOOSE: return value(node.a) != 0 ? value(node.b) : value(node.c);
    }
    return 0;
}

// With three forms and "n%10==1 ? 0 : n%10<5 ? 1 : 2", 21 gives 0, 24 gives 1 and 7 gives 2. A
// result at or above the form count becomes the last form, so an expression that disagrees with
// nplurals still yields an index within the count. parse refuses a count of 0, which would make
// the subtraction wrap.
size_t PluralRule::form(uint64_t n) const {
    uint64_t chosen = evaluate(_root, n, 0);
    return chosen < _form_count ? static_cast<size_t>(chosen) : _form_count - 1;
}

}  // namespace game
