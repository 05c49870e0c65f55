/*
 * Compiles a pattern in the program's own syntax into a list of byte-level instructions and runs
 * them with backtracking. CRegExpCompiler parses the pattern into a Node tree by recursive descent
 * and emits instructions straight into the CRegExp it was given. It then derives from the tree the
 * bytes a match can begin with, whether a match can be empty, and whether every match must start
 * at position zero. Match walks the start positions, skipping those whose byte cannot begin a
 * match, and calls Run for each one. Run moves a position and capture slots through the program
 * and pushes frames for the choices it may have to undo. One step counter is shared by every start
 * position, so the budget bounds the whole call.
 */
#include "foundation/RegExp.h"

#include "foundation/CharCase.h"

#include <algorithm>
#include <memory>

// The pattern is parsed into a small tree, the tree is compiled into instructions, and the
// instructions run on a backtracking machine with an explicit stack (so a long text cannot
// exhaust a worker's stack) and a step budget.

namespace {

// The instruction set: each Instruction carries op, byte, a and b, and what a and b mean depends
// on the op, as noted beside each one.
enum Op : std::uint8_t {
    OpByte,     // the byte `byte` (folded when the case is ignored)
    OpAny,      // any byte
    OpClass,    // a byte of class a
    OpSplit,    // go on at a; on failure come back and go on at b
    OpJump,     // go on at a
    OpSave,     // slot a := position
    OpProgress, // position == slot a (an empty pass of a loop): go on at b
    // OpRun is always directly followed by its matcher instruction: Run reads it at pc + 1 and
    // goes on at pc + 2, and a lazy frame finds it again at its pc - 1.
    OpRun,      // a run of the single-byte matcher that follows: byte = minimum (0 or 1),
                // a = 1 when greedy
    OpBol,
    // Only the text's length satisfies $.
    OpEol,
    // Compile emits this once, as the last instruction, and Run stops on it with the current
    // slots.
    OpMatch,
};

struct Node;
using NodePtr = std::unique_ptr<Node>;

// A parse-tree node: Group and Repeat have exactly one kid, Concat and Alt have several, and the
// other kinds have none. For a Byte node, `byte` is already folded when the case is ignored.
struct Node {
    enum Kind { Empty, Byte, Any, Class, Bol, Eol, Group, Concat, Alt, Repeat } kind;
    unsigned char byte = 0;
    std::uint32_t index = 0; // class index
    int capture = -1;        // Group: its number
    int min = 0;             // Repeat: 0 or 1
    bool unbounded = false;  // Repeat: * and +
    bool greedy = true;
    std::vector<NodePtr> kids;

    explicit Node(Kind k) : kind(k) {}
    // These kinds compile to one instruction that consumes exactly one byte, so only they can
    // follow an OpRun.
    bool SingleByte() const { return kind == Byte || kind == Any || kind == Class; }
};

NodePtr MakeNode(Node::Kind kind) {
    return std::make_unique<Node>(kind);
}

// Thrown from anywhere in parsing; Parse stores the offset for ErrorOffset.
struct SyntaxError {
    std::size_t offset;
};

// Nesting deeper than this is refused: parsing and compiling recurse over the tree.
constexpr int kMaxDepth = 200;
// Backtracking entries one search may hold (a few megabytes).
constexpr std::size_t kMaxStack = 1u << 18;

// A branch resumes the other arm of a split, a restore puts back a slot's old value, and the two
// run kinds give back or take one byte at a time.
enum FrameKind : std::uint32_t { FrameBranch, FrameRestore, FrameGreedyRun, FrameLazyRun };

} // namespace

// Slots hold -1 while unset, but `a` is unsigned, so a restore frame stores the old value + 1 and
// an unset slot is stored as 0.
struct CRegExp::Frame {
    std::uint32_t kind;
    std::uint32_t pc; // branch and runs: where to go on; restore: the slot
    std::size_t a;    // branch: position; restore: old value + 1; runs: current end
    std::size_t b;    // greedy run: the shortest end allowed
};

// A friend of CRegExp, it writes the program, classes and counts directly into the expression.
// Parse resets the expression if a SyntaxError escapes.
class CRegExpCompiler {
public:
    CRegExpCompiler(CRegExp& re, const std::string& pattern) : m_re(re), m_pattern(pattern) {}

    // The order matters: parsing numbers the capture groups, the slot count is set to two per
    // group before Emit, and EmitRepeat then appends loop slots after the capture slots.
    void Compile() {
        NodePtr root = ParseAlternation(0);
        // ParseSequence stops only at '|', ')' or '}', and ParseAlternation consumes '|', so
        // anything left here is a stray ')' or '}'.
        if (m_pos < m_pattern.size())
            throw SyntaxError{m_pos}; // a closing bracket without its opening one
        m_re.m_slotCount = 2 * m_re.m_groupCount;
        Emit(*root, 0);
        EmitOp(OpMatch);
        // First only ORs bits in, so the set must start empty.
        m_re.m_first = CRegExp::ByteSet{};
        m_re.m_canBeEmpty = First(*root, m_re.m_first);
        m_re.m_anchored = StartsAtBol(*root);
    }

private:
    // --- parsing -------------------------------------------------------------------------

    bool AtEnd() const { return m_pos >= m_pattern.size(); }
    char Peek() const { return m_pattern[m_pos]; }

    // The depth grows by one for each nesting through ( or {, which keeps the recursion bounded.
    NodePtr ParseAlternation(int depth) {
        if (depth > kMaxDepth)
            throw SyntaxError{m_pos};
        NodePtr first = ParseSequence(depth);
        if (AtEnd() || Peek() != '|')
            return first;
        // "a|b|" yields an Alt with three kids, the last one Empty.
        NodePtr alt = MakeNode(Node::Alt);
        alt->kids.push_back(std::move(first));
        while (!AtEnd() && Peek() == '|') {
            ++m_pos;
            alt->kids.push_back(ParseSequence(depth));
        }
        return alt;
    }

    // Stops at '|', ')' or '}' without consuming them; the callers check which one it was.
    NodePtr ParseSequence(int depth) {
        NodePtr seq = MakeNode(Node::Concat);
        while (!AtEnd() && Peek() != '|' && Peek() != ')' && Peek() != '}') {
            NodePtr atom = ParseAtom(depth);
            // A quantifier applies only to the atom just parsed.
            if (!AtEnd() && (Peek() == '*' || Peek() == '+' || Peek() == '?')) {
                char q = m_pattern[m_pos++];
                bool greedy = true;
                if (!AtEnd() && Peek() == '?') {
                    greedy = false;
                    ++m_pos;
                }
                if (!AtEnd() && (Peek() == '*' || Peek() == '+' || Peek() == '?'))
                    throw SyntaxError{m_pos};
                // '+' gives min 1 and unbounded, '*' gives min 0 and unbounded, and '?' gives min
                // 0 and bounded.
                atom = MakeRepeat(std::move(atom), q == '+' ? 1 : 0, q != '?', greedy);
            }
            seq->kids.push_back(std::move(atom));
        }
        // A sequence of one atom is returned as the atom itself, so MakeRepeat and StartsAtBol see
        // its real kind. An empty one, as in "()" or after "a|", becomes Empty.
        if (seq->kids.size() == 1)
            return std::move(seq->kids[0]);
        if (seq->kids.empty())
            return MakeNode(Node::Empty);
        return seq;
    }

    static NodePtr MakeRepeat(NodePtr kid, int min, bool unbounded, bool greedy) {
        // A greedy repeat of a greedy run of single bytes is that run again: "\w+", "(a*)*".
        // Folding it keeps such patterns from backtracking exponentially.
        if (greedy && kid->kind == Node::Repeat && kid->unbounded && kid->greedy &&
            kid->kids[0]->SingleByte()) {
            // The folded run keeps a minimum of one only when both levels need a byte: "(a+)+"
            // stays min 1, while "(a+)*" and "(a*)+" become min 0. A greedy '?' folds as well,
            // since "(a+)?" matches what "a*" matches.
            kid->min = kid->min && min ? 1 : 0;
            return kid;
        }
        NodePtr rep = MakeNode(Node::Repeat);
        rep->min = min;
        rep->unbounded = unbounded;
        rep->greedy = greedy;
        rep->kids.push_back(std::move(kid));
        return rep;
    }

    // Group numbers are taken before the inner parse, in order of the opening braces, so in
    // "{a{b}}" the outer group is 0 and the inner one is 1.
    NodePtr ParseAtom(int depth) {
        const std::size_t start = m_pos;
        const char c = m_pattern[m_pos++];
        switch (c) {
        case '{':
        case '(': {
            const int capture = c == '{' ? static_cast<int>(m_re.m_groupCount++) : -1;
            NodePtr inner = ParseAlternation(depth + 1);
            // When the pattern ends, the error points at the opening bracket. Otherwise it points
            // at the mismatched closer: "(a}" fails at offset 2.
            if (AtEnd() || Peek() != (c == '{' ? '}' : ')'))
                throw SyntaxError{AtEnd() ? start : m_pos};
            ++m_pos;
            if (capture < 0)
                return inner;
            NodePtr group = MakeNode(Node::Group);
            group->capture = capture;
            group->kids.push_back(std::move(inner));
            return group;
        }
        case '[':
            return ParseClass(start);
        case '.':
            return MakeNode(Node::Any);
        case '^':
            return MakeNode(Node::Bol);
        case '$':
            return MakeNode(Node::Eol);
        case '*':
        case '+':
        case '?':
            throw SyntaxError{start}; // nothing to repeat
        case '\\':
            if (AtEnd())
                throw SyntaxError{start};
            return Escape(m_pattern[m_pos++], depth);
        default:
            return ByteNode(static_cast<unsigned char>(c));
        }
    }

    // When the case is ignored, the byte is folded here, and Accepts folds the text byte the same
    // way.
    NodePtr ByteNode(unsigned char c) {
        NodePtr node = MakeNode(Node::Byte);
        node->byte = m_re.m_matchCase ? c : LowerChar(c);
        return node;
    }

    // When the case is ignored, the set is closed over folding: every byte whose lowercase equals
    // the lowercase of a member joins, so [a-c] also takes A-C. This happens before negation, so
    // [^a] rejects both a and A. The node refers to the set by its index in m_classes.
    NodePtr ClassNode(CRegExp::ByteSet set, bool negate) {
        if (!m_re.m_matchCase) {
            CRegExp::ByteSet lowered{};
            for (int b = 0; b < 256; ++b)
                if (set.Has(static_cast<unsigned char>(b)))
                    lowered.Add(LowerChar(static_cast<unsigned char>(b)));
            for (int b = 0; b < 256; ++b)
                if (lowered.Has(LowerChar(static_cast<unsigned char>(b))))
                    set.Add(static_cast<unsigned char>(b));
        }
        if (negate)
            for (auto& word : set.bits)
                word = ~word;
        NodePtr node = MakeNode(Node::Class);
        node->index = static_cast<std::uint32_t>(m_re.m_classes.size());
        m_re.m_classes.push_back(set);
        return node;
    }

    // Takes pairs of low and high bytes: "azAZ09" means the three ranges a-z, A-Z and 0-9, and "
    // \t\t" means space..space and tab..tab.
    NodePtr RangeClass(const char* ranges) {
        CRegExp::ByteSet set{};
        for (const char* r = ranges; *r; r += 2)
            for (int b = static_cast<unsigned char>(r[0]); b <= static_cast<unsigned char>(r[1]);
                 ++b)
                set.Add(static_cast<unsigned char>(b));
        return ClassNode(set, false);
    }

    // A sub-pattern of our own syntax, for the abbreviations that stand for more than a class.
    NodePtr SubPattern(const char* text, int depth) {
        CRegExpCompiler sub(m_re, text);
        NodePtr node = sub.ParseAlternation(depth + 1);
        return node;
    }

    // \w and \z come back as runs already, so "\w+" folds in MakeRepeat. Any other escaped byte
    // stands for itself, as in "\." or "\\".
    NodePtr Escape(char c, int depth) {
        switch (c) {
        case 'a':
            return RangeClass("azAZ09");
        case 'b':
            return RangeClass("  \t\t");
        case 'c':
            return RangeClass("azAZ");
        case 'd':
            return RangeClass("09");
        case 'h':
            return RangeClass("09afAF");
        case 'w':
            return MakeRepeat(RangeClass("azAZ"), 1, true, true);
        case 'z':
            return MakeRepeat(RangeClass("09"), 1, true, true);
        case 'n':
            return SubPattern("(\r|(\r?\n))", depth);
        case 'q':
            return SubPattern("(\"[^\"]*\")|('[^']*')", depth);
        default:
            return ByteNode(static_cast<unsigned char>(c));
        }
    }

    // Inside a class a backslash only quotes the next byte; abbreviations are not expanded there,
    // so "[\d]" holds the byte 'd'.
    unsigned char ClassByte(std::size_t start) {
        if (AtEnd())
            throw SyntaxError{start};
        char c = m_pattern[m_pos++];
        if (c == '\\') {
            if (AtEnd())
                throw SyntaxError{start};
            c = m_pattern[m_pos++];
        }
        return static_cast<unsigned char>(c);
    }

    // A ']' right after '[' or '[^' is a member, not the end: "[]a]" holds ']' and 'a'.
    NodePtr ParseClass(std::size_t start) {
        CRegExp::ByteSet set{};
        bool negate = false;
        if (!AtEnd() && Peek() == '^') {
            negate = true;
            ++m_pos;
        }
        bool first = true;
        for (;;) {
            if (AtEnd())
                throw SyntaxError{start};
            if (Peek() == ']' && !first) {
                ++m_pos;
                break;
            }
            first = false;
            unsigned char low = ClassByte(start);
            // A '-' forms a range only when a byte other than ']' follows it, so "[a-]" holds 'a'
            // and '-'.
            if (m_pos + 1 < m_pattern.size() && Peek() == '-' && m_pattern[m_pos + 1] != ']') {
                ++m_pos;
                unsigned char high = ClassByte(start);
                // A reversed range such as "[z-a]" is refused at the high byte.
                if (high < low)
                    throw SyntaxError{m_pos - 1};
                for (int b = low; b <= high; ++b)
                    set.Add(static_cast<unsigned char>(b));
            } else {
                set.Add(low);
            }
        }
        return ClassNode(set, negate);
    }

    // --- compiling -----------------------------------------------------------------------

    std::uint32_t Here() const { return static_cast<std::uint32_t>(m_re.m_program.size()); }

    // Returns the index of the new instruction, so that callers can patch its targets once they
    // are known.
    std::uint32_t EmitOp(std::uint8_t op, std::uint32_t a = 0, std::uint32_t b = 0,
                         std::uint8_t byte = 0) {
        m_re.m_program.push_back(CRegExp::Instruction{op, byte, a, b});
        return Here() - 1;
    }

    // Whether the node can match without consuming a byte. Empty, ^ and $ count as nullable
    // through the default case. This only decides whether a loop needs a progress check.
    static bool Nullable(const Node& node) {
        switch (node.kind) {
        case Node::Byte:
        case Node::Any:
        case Node::Class:
            return false;
        case Node::Group:
            return Nullable(*node.kids[0]);
        case Node::Concat:
            for (const auto& kid : node.kids)
                if (!Nullable(*kid))
                    return false;
            return true;
        case Node::Alt:
            for (const auto& kid : node.kids)
                if (Nullable(*kid))
                    return true;
            return false;
        case Node::Repeat:
            return node.min == 0 || Nullable(*node.kids[0]);
        default:
            return true;
        }
    }

    void Emit(const Node& node, int depth) {
        switch (node.kind) {
        case Node::Empty:
            break;
        case Node::Byte:
            EmitOp(OpByte, 0, 0, node.byte);
            break;
        case Node::Any:
            EmitOp(OpAny);
            break;
        case Node::Class:
            EmitOp(OpClass, node.index);
            break;
        case Node::Bol:
            EmitOp(OpBol);
            break;
        case Node::Eol:
            EmitOp(OpEol);
            break;
        case Node::Group:
            // Slot 2n records where group n starts and slot 2n+1 records where it ends.
            EmitOp(OpSave, 2 * static_cast<std::uint32_t>(node.capture));
            Emit(*node.kids[0], depth + 1);
            EmitOp(OpSave, 2 * static_cast<std::uint32_t>(node.capture) + 1);
            break;
        case Node::Concat:
            for (const auto& kid : node.kids)
                Emit(*kid, depth + 1);
            break;
        // Each arm but the last is preceded by a Split, whose a is that arm and whose b is patched
        // to the next arm, and is followed by a Jump patched to the common exit. "a|b" becomes 0
        // Split(1,3), 1 Byte a, 2 Jump 4, 3 Byte b, and the exit at 4.
        case Node::Alt: {
            std::vector<std::uint32_t> exits;
            for (std::size_t i = 0; i < node.kids.size(); ++i) {
                std::uint32_t split = 0;
                if (i + 1 < node.kids.size())
                    split = EmitOp(OpSplit, Here() + 1);
                Emit(*node.kids[i], depth + 1);
                if (i + 1 < node.kids.size()) {
                    exits.push_back(EmitOp(OpJump));
                    m_re.m_program[split].b = Here();
                }
            }
            for (std::uint32_t at : exits)
                m_re.m_program[at].a = Here();
            break;
        }
        case Node::Repeat:
            EmitRepeat(node, depth);
            break;
        }
    }

    // Run tries `a` first, so a greedy split prefers the body and a lazy split prefers the exit.
    void SetSplit(std::uint32_t at, std::uint32_t body, std::uint32_t out, bool greedy) {
        m_re.m_program[at].a = greedy ? body : out;
        m_re.m_program[at].b = greedy ? out : body;
    }

    void EmitRepeat(const Node& node, int depth) {
        const Node& kid = *node.kids[0];
        // An unbounded repeat of one byte becomes OpRun plus its matcher. The minimum travels in
        // the byte field, which is why it can only be 0 or 1.
        if (node.unbounded && kid.SingleByte()) {
            EmitOp(OpRun, node.greedy ? 1 : 0, 0, static_cast<std::uint8_t>(node.min));
            Emit(kid, depth + 1);
            return;
        }
        if (!node.unbounded) { // ?
            // For a greedy "a?": 0 Split(1,2), 1 Byte a, and the code goes on at 2.
            std::uint32_t split = EmitOp(OpSplit);
            Emit(kid, depth + 1);
            SetSplit(split, split + 1, Here(), node.greedy);
            return;
        }
        // A pass of the loop that consumed nothing ends the loop, so "(a|)*" cannot spin.
        const bool nullable = Nullable(kid);
        std::uint32_t slot = 0;
        // This extra slot lies past the capture slots, so Match never reports it.
        if (nullable)
            slot = static_cast<std::uint32_t>(m_re.m_slotCount++);
        std::uint32_t top = Here();
        std::uint32_t entry = 0;
        // A loop with min 0 tests at its top. "(ab)*" becomes 0 Split(1,4), 1 a, 2 b, 3 Jump 0, 4
        // out, while "(ab)+" becomes 0 a, 1 b, 2 Split(0,3), 3 out.
        if (node.min == 0)
            entry = EmitOp(OpSplit);
        std::uint32_t body = Here();
        if (nullable)
            EmitOp(OpSave, slot);
        Emit(kid, depth + 1);
        std::uint32_t progress = nullable ? EmitOp(OpProgress, slot) : 0;
        std::uint32_t back = node.min == 0 ? EmitOp(OpJump, top) : EmitOp(OpSplit);
        std::uint32_t out = Here();
        if (node.min == 0)
            SetSplit(entry, body, out, node.greedy);
        else
            SetSplit(back, body, out, node.greedy);
        // A pass that ends where it began leaves the loop instead of repeating.
        if (nullable)
            m_re.m_program[progress].b = out;
    }

    // --- start of a match ----------------------------------------------------------------

    // Adds the bytes a match of the node can begin with; true when it can match nothing.
    bool First(const Node& node, CRegExp::ByteSet& set) const {
        switch (node.kind) {
        case Node::Byte:
            // The stored byte is already folded, so every text byte that folds to it is added, for
            // example both 'a' and 'A'.
            for (int b = 0; b < 256; ++b) {
                unsigned char c = static_cast<unsigned char>(b);
                if ((m_re.m_matchCase ? c : LowerChar(c)) == node.byte)
                    set.Add(c);
            }
            return false;
        case Node::Any:
            for (auto& word : set.bits)
                word = ~0u;
            return false;
        case Node::Class:
            for (int i = 0; i < 8; ++i)
                set.bits[i] |= m_re.m_classes[node.index].bits[i];
            return false;
        case Node::Group:
            return First(*node.kids[0], set);
        // Bytes accumulate until the first kid that must consume something: "x?y" adds x and y and
        // is not nullable.
        case Node::Concat:
            for (const auto& kid : node.kids)
                if (!First(*kid, set))
                    return false;
            return true;
        case Node::Alt: {
            bool nullable = false;
            // Every arm is visited even after a nullable one, so that all of their first bytes are
            // added.
            for (const auto& kid : node.kids)
                nullable = First(*kid, set) || nullable;
            return nullable;
        }
        case Node::Repeat:
            return First(*node.kids[0], set) || node.min == 0;
        // Empty, ^ and $ add nothing and are nullable, so the set for "^a" is just {a}.
        default:
            return true;
        }
    }

    // True only when every path through the pattern begins with ^. "^a|b" is not anchored, and
    // neither is a repeat such as "(^a)*".
    static bool StartsAtBol(const Node& node) {
        switch (node.kind) {
        case Node::Bol:
            return true;
        case Node::Group:
            return StartsAtBol(*node.kids[0]);
        case Node::Concat:
            return !node.kids.empty() && StartsAtBol(*node.kids[0]);
        case Node::Alt:
            for (const auto& kid : node.kids)
                if (!StartsAtBol(*kid))
                    return false;
            return true;
        default:
            return false;
        }
    }

    CRegExp& m_re;
    std::string m_pattern;
    std::size_t m_pos = 0;
};

// An end offset past the given text's end yields an empty string instead of a substr call.
std::string RegExpMatch::Group(const std::string& text, std::size_t index) const {
    if (index >= groups.size() || groups[index].first < 0 ||
        static_cast<std::size_t>(groups[index].second) > text.size())
        return std::string();
    return text.substr(static_cast<std::size_t>(groups[index].first),
                       static_cast<std::size_t>(groups[index].second - groups[index].first));
}

// Resets everything first, so a reused expression keeps no old program or classes. On a syntax
// error it resets again, dropping the partial program and keeping only the case flag and the
// offset.
bool CRegExp::Parse(const std::string& pattern, bool matchCase) {
    *this = CRegExp();
    m_matchCase = matchCase;
    try {
        CRegExpCompiler(*this, pattern).Compile();
        m_valid = true;
    } catch (const SyntaxError& error) {
        const bool keepCase = m_matchCase;
        *this = CRegExp();
        m_matchCase = keepCase;
        m_errorOffset = error.offset;
    }
    return m_valid;
}

namespace {

// Any op other than OpByte and OpAny is treated as a class. Class sets were closed over case when
// compiled, so only OpByte folds the text byte here.
inline bool Accepts(const CRegExp::Instruction& in, const std::vector<CRegExp::ByteSet>& classes,
                    bool matchCase, unsigned char c) {
    switch (in.op) {
    case OpByte:
        return (matchCase ? c : LowerChar(c)) == in.byte;
    case OpAny:
        return true;
    default:
        return classes[in.a].Has(c);
    }
}

} // namespace

// One attempt from `start`. Each instruction and each backtracking step adds to the shared
// `steps`.
RegExpStatus CRegExp::Run(const unsigned char* text, std::size_t length, std::size_t start,
                          std::vector<std::ptrdiff_t>& slots, std::vector<Frame>& stack,
                          std::size_t& steps, std::size_t budget, std::size_t& end) const {
    stack.clear();
    std::uint32_t pc = 0;
    std::size_t pos = start;
    // Reaching the stack cap makes the search report Aborted instead of failing this attempt.
    auto push = [&](Frame frame) {
        if (stack.size() >= kMaxStack)
            return false;
        stack.push_back(frame);
        return true;
    };
    for (;;) {
        if (++steps > budget)
            return RegExpStatus::Aborted;
        const Instruction& in = m_program[pc];
        bool ok = true;
        switch (in.op) {
        case OpByte:
        case OpAny:
        case OpClass:
            ok = pos < length && Accepts(in, m_classes, m_matchCase, text[pos]);
            if (ok) {
                ++pos;
                ++pc;
            }
            break;
        case OpSplit:
            if (!push(Frame{FrameBranch, in.b, pos, 0}))
                return RegExpStatus::Aborted;
            pc = in.a;
            break;
        case OpJump:
            pc = in.a;
            break;
        case OpSave:
            // The old value is pushed before it is overwritten, so backtracking past this Save
            // undoes it.
            if (!push(Frame{FrameRestore, in.a, static_cast<std::size_t>(slots[in.a] + 1), 0}))
                return RegExpStatus::Aborted;
            slots[in.a] = static_cast<std::ptrdiff_t>(pos);
            ++pc;
            break;
        case OpProgress:
            // The slot holds where this pass of the loop began; an equal position means nothing
            // was consumed, so the loop exits to b.
            pc = slots[in.a] == static_cast<std::ptrdiff_t>(pos) ? in.b : pc + 1;
            break;
        case OpRun: {
            const Instruction& matcher = m_program[pc + 1];
            const std::size_t min = in.byte;
            // With a minimum of 1, the first byte must match before the run starts.
            if (min && !(pos < length && Accepts(matcher, m_classes, m_matchCase, text[pos]))) {
                ok = false;
                break;
            }
            std::size_t shortest = pos + min;
            if (in.a) {
                std::size_t p = shortest;
                // Takes the longest run and charges the scanned bytes to the budget. For "a*b" on
                // "aaac", the run takes 3 bytes, b fails at 'c', and the frame gives back to 2, 1
                // and 0 before it is popped.
                while (p < length && Accepts(matcher, m_classes, m_matchCase, text[p]))
                    ++p;
                steps += p - pos;
                if (p > shortest && !push(Frame{FrameGreedyRun, pc + 2, p, shortest}))
                    return RegExpStatus::Aborted;
                pos = p;
            } else {
                // A lazy run starts at its minimum; each backtrack into its frame tries one byte
                // more.
                if (!push(Frame{FrameLazyRun, pc + 2, shortest, 0}))
                    return RegExpStatus::Aborted;
                pos = shortest;
            }
            pc += 2;
            break;
        }
        case OpBol:
            ok = pos == 0;
            // Here pc advances even when the test fails, because backtracking sets pc again.
            ++pc;
            break;
        case OpEol:
            ok = pos == length;
            ++pc;
            break;
        case OpMatch:
            end = pos;
            return RegExpStatus::Matched;
        }
        // Go back to the latest choice, undoing the slots written since.
        while (!ok) {
            if (stack.empty())
                return RegExpStatus::NoMatch;
            if (++steps > budget)
                return RegExpStatus::Aborted;
            Frame& top = stack.back();
            switch (top.kind) {
            case FrameRestore:
                // Turns the stored value + 1 back into the old slot value, -1 for an unset slot.
                slots[top.pc] = static_cast<std::ptrdiff_t>(top.a) - 1;
                stack.pop_back();
                break;
            case FrameBranch:
                pc = top.pc;
                pos = top.a;
                stack.pop_back();
                ok = true;
                break;
            case FrameGreedyRun:
                // Give back one byte; the frame stays while more can be given back.
                pos = --top.a;
                pc = top.pc;
                if (top.a == top.b)
                    stack.pop_back();
                ok = true;
                break;
            case FrameLazyRun: {
                // Take one more byte, when the run's matcher accepts it.
                const Instruction& matcher = m_program[top.pc - 1];
                if (top.a < length && Accepts(matcher, m_classes, m_matchCase, text[top.a])) {
                    pos = ++top.a;
                    pc = top.pc;
                    ok = true;
                } else {
                    stack.pop_back();
                }
                break;
            }
            }
        }
    }
}

// Returns NoMatch, with an empty match, for an invalid expression, a `from` beyond the text, or a
// null text with a nonzero length.
RegExpStatus CRegExp::Match(const char* text, std::size_t length, RegExpMatch& match,
                            std::size_t from, std::size_t budget) const {
    match = RegExpMatch();
    if (!m_valid || from > length || (!text && length))
        return RegExpStatus::NoMatch;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::vector<std::ptrdiff_t> slots(m_slotCount);
    std::vector<Frame> stack;
    std::size_t steps = 0;
    // Runs to `length` inclusive, so a pattern that can match empty can match at the very end.
    for (std::size_t start = from; start <= length; ++start) {
        // An anchored pattern is tried only at position zero, so any `from` above zero finds
        // nothing.
        if (m_anchored && start > 0)
            break;
        // A match must begin with a byte in m_first, so other positions are skipped. Reaching the
        // end means no match is possible.
        if (!m_canBeEmpty) {
            while (start < length && !m_first.Has(bytes[start]))
                ++start;
            if (start == length)
                break;
        }
        if (++steps > budget)
            return RegExpStatus::Aborted;
        // Every attempt starts with all slots unset.
        std::fill(slots.begin(), slots.end(), -1);
        std::size_t end = 0;
        RegExpStatus status = Run(bytes, length, start, slots, stack, steps, budget, end);
        if (status == RegExpStatus::Aborted)
            return status;
        if (status == RegExpStatus::Matched) {
            match.start = start;
            match.end = end;
            match.groups.resize(m_groupCount);
            for (std::size_t g = 0; g < m_groupCount; ++g) {
                std::ptrdiff_t s = slots[2 * g], e = slots[2 * g + 1];
                // A group whose start is unset, or whose end lies before its start, is reported as
                // (-1, -1).
                if (s < 0 || e < s)
                    s = e = -1;
                match.groups[g] = {s, e};
            }
            return status;
        }
    }
    return RegExpStatus::NoMatch;
}
