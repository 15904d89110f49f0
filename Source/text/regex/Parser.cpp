/*
 * Reads a regex pattern and builds the syntax tree for it by recursive descent. Disjunction,
 * Alternative, Term and Atom follow the nesting of the grammar and share one read position, i_;
 * groups and lookarounds lead back to Disjunction. Character classes go into a table in the tree
 * and nodes refer to them by index. The unicodeSets flag, the v mode, selects a second class
 * grammar with set operations and strings. The first error is kept in error_ and the callers
 * unwind on it. Back references are resolved once the whole pattern is read, because they may
 * point to groups further on.
 */
#include "text/regex/Parser.h"

#include <algorithm>
#include <set>

#include "text/regex/UnicodeData.h"

namespace regex {
namespace {

constexpr int kMaxNesting = 500;  // deeper patterns are refused rather than risk the stack

// The view does not include the literal's closing null, so the 0 that Peek returns past the end is
// not a syntax character.
bool IsSyntaxChar(char32_t c) { return std::u32string_view(U"^$\\.*+?()[]{}|").find(c) != std::u32string_view::npos; }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
// -1 for anything else, including the 0 from Peek at the end, which is what stops the digit loops.
int HexValue(char32_t c) {
  if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
  if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a' + 10);
  if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A' + 10);
  return -1;
}

struct ControlEscape {
  char32_t letter;
  char32_t value;
};
constexpr ControlEscape kControlEscapes[] = {{U'f', 0x0C}, {U'n', 0x0A}, {U'r', 0x0D}, {U't', 0x09}, {U'v', 0x0B}};

CharSet Digits() { return CharSet::Between(U'0', U'9'); }
CharSet WhiteSpace() {
  CharSet set;
  // The line terminators are in this list too, so \s matches line ends.
  for (char32_t c : {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0xA0, 0x1680, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000, 0xFEFF})
    set.Add(c);
  set.Add(0x2000, 0x200A);
  return set;
}
CharSet BasicWordChars() {
  CharSet set = CharSet::Between(U'a', U'z');
  set.Add(U'A', U'Z');
  set.Add(U'0', U'9');
  set.Add(U'_');
  return set;
}

// A class operand of the v mode: code points and strings of other lengths.
struct ClassSet {
  CharSet chars;
  std::set<std::u32string> strings;
  // Follows how the class is written, not what is left in it. [^\q{ab}--\q{ab}] is refused
  // although the subtraction leaves no string.
  bool mayContainStrings = false;

  void Add(const ClassSet& other) {
    // mayContainStrings is left alone; SetClassContents combines that flag itself.
    chars.Add(other.chars);
    strings.insert(other.strings.begin(), other.strings.end());
  }
};

// Serves for one pattern: position, error and pending references are not reset. The pattern's text
// must stay alive while Run works, as p_ is just a view of it.
class Parser {
 public:
  Parser(std::u32string_view pattern, const Flags& flags, Tree& tree) : p_(pattern), flags_(flags), tree_(tree) {}

  bool Run(std::string& error) {
    tree_.flags = flags_;
    // Disjunction stops at a ) it did not open or at the end, so text left over at depth 0 is an
    // error. After a failure the tree may still hold groups and classes from the part already
    // read, and is not to be used.
    tree_.root = Disjunction(0);
    if (error_.empty() && i_ < p_.size()) Fail(p_[i_] == U')' ? "unmatched )" : "unexpected character");
    if (error_.empty()) ResolveReferences();
    error = error_;
    return error_.empty();
  }

 private:
  std::u32string_view p_;
  size_t i_ = 0;
  Flags flags_;
  Tree& tree_;
  std::string error_;
  // These point at nodes owned by the growing tree. Moving a unique_ptr leaves the node where it
  // is, so the pointers hold until ResolveReferences runs.
  std::vector<Node*> numberedReferences_;
  std::vector<std::pair<Node*, std::u32string>> namedReferences_;

  bool More() const { return i_ < p_.size(); }
  // 0 past the end. A pattern may itself contain a null character, so code that must tell the two
  // apart asks More().
  char32_t Peek(size_t ahead = 0) const { return i_ + ahead < p_.size() ? p_[i_ + ahead] : 0; }
  // Near the end substr gives a shorter view, which simply compares unequal. i_ must not pass
  // p_.size(), or substr would throw.
  bool At(std::u32string_view text) const { return p_.substr(i_, text.size()) == text; }
  bool Eat(char32_t c) {
    if (!More() || p_[i_] != c) return false;
    ++i_;
    return true;
  }
  // Later errors are mostly consequences of the first, which is why that one stays. The null
  // result lets node functions write return Fail(...); functions returning bool add ", false".
  std::unique_ptr<Node> Fail(const char* why) {
    if (error_.empty()) error_ = why;
    return nullptr;
  }
  bool Failed() const { return !error_.empty(); }

  static std::unique_ptr<Node> Make(NodeKind kind) {
    auto node = std::make_unique<Node>();
    node->kind = kind;
    return node;
  }

  std::unique_ptr<Node> Disjunction(int depth) {
    // depth grows by one for each group, lookaround and nested v mode class, which bounds the
    // recursion.
    if (depth > kMaxNesting) return Fail("pattern nested too deeply");
    auto first = Alternative(depth);
    // A single alternative is returned as it is, without an Alternation around it.
    if (Failed() || Peek() != U'|') return first;
    auto alternation = Make(NodeKind::Alternation);
    alternation->children.push_back(std::move(first));
    while (Eat(U'|')) {
      alternation->children.push_back(Alternative(depth));
      if (Failed()) return nullptr;
    }
    return alternation;
  }

  std::unique_ptr<Node> Alternative(int depth) {
    auto sequence = Make(NodeKind::Sequence);
    // An empty alternative, as in a||b, gives a Sequence without children. Since | and ) end the
    // loop, Atom does not have to deal with them.
    while (More() && Peek() != U'|' && Peek() != U')') {
      auto term = Term(depth);
      if (Failed()) return nullptr;
      sequence->children.push_back(std::move(term));
    }
    return sequence;
  }

  std::unique_ptr<Node> Term(int depth) {
    // Groups inside the atom get the numbers from capturesBefore + 1 on, which is how Quantified
    // finds them.
    const uint32_t capturesBefore = tree_.captureCount;
    std::unique_ptr<Node> atom;
    bool quantifiable = true;
    const char32_t c = Peek();
    if (c == U'^' || c == U'$') {
      ++i_;
      atom = Make(c == U'^' ? NodeKind::LineStart : NodeKind::LineEnd);
      // Assertions still pass through Quantified, so that ^* is reported as having nothing to
      // repeat.
      quantifiable = false;
    } else if (c == U'\\' && (Peek(1) == U'b' || Peek(1) == U'B')) {
      atom = Make(Peek(1) == U'b' ? NodeKind::WordBoundary : NodeKind::NotWordBoundary);
      i_ += 2;
      quantifiable = false;
    } else if (At(U"(?=") || At(U"(?!") || At(U"(?<=") || At(U"(?<!")) {
      atom = Make(NodeKind::Look);
      atom->behind = Peek(2) == U'<';
      atom->negative = Peek(atom->behind ? 3 : 2) == U'!';
      i_ += atom->behind ? 4 : 3;
      atom->children.push_back(Disjunction(depth + 1));
      if (Failed()) return nullptr;
      if (!Eat(U')')) return Fail("missing )");
      quantifiable = false;
    } else {
      atom = Atom(depth);
      if (Failed()) return nullptr;
    }
    return Quantified(std::move(atom), quantifiable, capturesBefore);
  }

  bool ReadNumber(uint32_t& value) {
    if (!IsDigit(Peek())) return false;
    uint64_t n = 0;
    while (IsDigit(Peek())) {
      // Clamped after each digit, so n * 10 cannot overflow. An upper bound too large to store
      // therefore becomes unbounded.
      n = std::min<uint64_t>(n * 10 + (p_[i_++] - U'0'), kUnbounded);
    }
    value = static_cast<uint32_t>(n);
    return true;
  }

  // A quantifier after the atom, if one follows.
  std::unique_ptr<Node> Quantified(std::unique_ptr<Node> atom, bool quantifiable, uint32_t capturesBefore) {
    // The values for *; the other forms change just what differs. {3} gives 3 to 3, {3,} gives 3
    // to unbounded and {3,5} gives 3 to 5.
    uint32_t min = 0, max = kUnbounded;
    const char32_t c = Peek();
    if (c == U'*') {
      ++i_;
    } else if (c == U'+') {
      ++i_;
      min = 1;
    } else if (c == U'?') {
      ++i_;
      max = 1;
    } else if (c == U'{') {
      ++i_;
      if (!ReadNumber(min)) return Fail("incomplete quantifier");
      max = min;
      if (Eat(U',')) {
        max = kUnbounded;
        if (IsDigit(Peek())) ReadNumber(max);
      }
      if (!Eat(U'}')) return Fail("incomplete quantifier");
      if (min > max) return Fail("numbers out of order in quantifier");
    } else {
      return atom;
    }
    if (!quantifiable) return Fail("nothing to repeat");
    auto repeat = Make(NodeKind::Repeat);
    repeat->min = min;
    repeat->max = max;
    // A ? directly after the quantifier makes it lazy. Another quantifier, as in a**, is left for
    // the next Term, where Atom refuses it.
    repeat->greedy = !Eat(U'?');
    // For the last term of (a)((b)c)* one group came before and three exist now, so firstCapture
    // is 2 and captureCount is 2.
    repeat->firstCapture = capturesBefore + 1;
    repeat->captureCount = tree_.captureCount - capturesBefore;
    repeat->children.push_back(std::move(atom));
    return repeat;
  }

  std::unique_ptr<Node> Atom(int depth) {
    const char32_t c = Peek();
    if (c == U'.') {
      ++i_;
      // The set is complemented here, so the class node itself is not inverted.
      CharSet set = flags_.dotAll ? CharSet::All() : LineTerminators().Complement();
      return ClassNode(std::move(set), false);
    }
    if (c == U'(') return GroupAtom(depth);
    if (c == U'[') {
      ++i_;
      if (flags_.unicodeSets) return SetClassAtom(depth);
      return ClassAtom();
    }
    if (c == U'\\') {
      ++i_;
      return AtomEscape();
    }
    if (c == U'*' || c == U'+' || c == U'?' || c == U'{') return Fail("nothing to repeat");
    if (c == U']' || c == U'}') return Fail("lone bracket");
    ++i_;
    return CharNode(c);
  }

  static CharSet LineTerminators() {
    CharSet set;
    // The same code points as IsLineTerminator in Matcher.cpp. Keep the two alike, so that . stops
    // where multiline ^ and $ match.
    for (char32_t t : {0x0A, 0x0D, 0x2028, 0x2029}) set.Add(t);
    return set;
  }

  std::unique_ptr<Node> CharNode(char32_t c) {
    auto node = Make(NodeKind::Char);
    // The matcher folds the text character and compares it with ch as stored, so ch must be folded
    // already: A is kept as a.
    node->ch = flags_.icase ? Fold(c) : c;
    return node;
  }

  std::unique_ptr<Node> ClassNode(CharSet set, bool invert) {
    auto node = Make(NodeKind::Class);
    // The index is the position the push_back below fills, so nothing may be added to the table in
    // between.
    node->index = static_cast<uint32_t>(tree_.classes.size());
    // The matcher looks up the folded text character, so when case is ignored the set needs the
    // folded forms as well. invert is applied after that lookup.
    tree_.classes.push_back({flags_.icase ? WithFoldings(set) : std::move(set), invert});
    return node;
  }

  std::unique_ptr<Node> GroupAtom(int depth) {
    ++i_;
    auto group = Make(NodeKind::Group);
    if (Eat(U'?')) {
      if (Eat(U':')) {
        // 0 marks a group that does not capture; real groups count from 1, as slot pair 0 is the
        // whole match.
        group->index = 0;
      } else if (Eat(U'<')) {
        std::u32string name;
        if (!GroupName(name)) return nullptr;
        for (const NamedGroup& named : tree_.names) {
          if (named.name == name) return Fail("duplicate group name");
        }
        // Numbered before the contents are parsed, so groups count by their opening parenthesis:
        // in ((a)b) the outer is 1 and the inner 2. The name is entered at once too, so a nested
        // group cannot reuse it.
        group->index = ++tree_.captureCount;
        tree_.names.push_back({name, group->index});
      } else {
        return Fail("invalid group");
      }
    } else {
      group->index = ++tree_.captureCount;
    }
    group->children.push_back(Disjunction(depth + 1));
    if (Failed()) return nullptr;
    if (!Eat(U')')) return Fail("missing )");
    return group;
  }

  // RegExpIdentifierName then '>', after the '<'.
  bool GroupName(std::u32string& name) {
    for (;;) {
      if (!More()) return Fail("invalid group name"), false;
      char32_t c = p_[i_++];
      // Tested before escapes are decoded, so just a plain > ends the name.
      if (c == U'>') break;
      if (c == U'\\') {
        // UnicodeEscapeBody puts the decoded code point in c, which then has to pass the same
        // identifier test as a plain one.
        if (!Eat(U'u') || !UnicodeEscapeBody(c)) return Fail("invalid group name"), false;
      }
      if (!(name.empty() ? IsIdStart(c) : IsIdContinue(c))) return Fail("invalid group name"), false;
      name += c;
    }
    if (name.empty()) return Fail("invalid group name"), false;
    return true;
  }

  // After "\u": XXXX (a surrogate pair of two escapes makes one code point) or {X...}.
  bool UnicodeEscapeBody(char32_t& out) {
    if (Eat(U'{')) {
      uint32_t value = 0;
      size_t digits = 0;
      while (HexValue(Peek()) >= 0) {
        value = value * 16 + static_cast<uint32_t>(HexValue(p_[i_++]));
        // Checked at each digit, so value stays small enough for the next multiplication by 16.
        // Leading zeros are fine, in whatever number.
        if (value > kMaxCodePoint) return false;
        ++digits;
      }
      if (digits == 0 || !Eat(U'}')) return false;
      out = value;
      return true;
    }
    uint32_t value = 0;
    if (!FourHex(value)) return false;
    if (value >= 0xD800 && value <= 0xDBFF && At(U"\\u")) {
      const size_t save = i_;
      i_ += 2;
      uint32_t trail = 0;
      if (FourHex(trail) && trail >= 0xDC00 && trail <= 0xDFFF) {
        out = 0x10000 + ((value - 0xD800) << 10) + (trail - 0xDC00);
        return true;
      }
      // The second escape was no trail surrogate. Going back to its backslash leaves it to be read
      // by itself, and the lead surrogate stands alone.
      i_ = save;
    }
    out = value;
    return true;
  }

  // On failure the digits read so far stay consumed; UnicodeEscapeBody goes back itself where that
  // matters.
  bool FourHex(uint32_t& value) {
    value = 0;
    for (int k = 0; k < 4; ++k) {
      const int h = HexValue(Peek());
      if (h < 0) return false;
      value = value * 16 + static_cast<uint32_t>(h);
      ++i_;
    }
    return true;
  }

  // CharacterEscape after the backslash; inClass admits "\-" (and "\b" is handled by the caller).
  bool CharacterEscape(char32_t& out, bool inClass) {
    if (!More()) return Fail("\\ at end of pattern"), false;
    const char32_t c = p_[i_++];
    for (const ControlEscape& e : kControlEscapes) {
      if (c == e.letter) return out = e.value, true;
    }
    if (c == U'c') {
      const char32_t letter = Peek();
      if ((letter >= U'a' && letter <= U'z') || (letter >= U'A' && letter <= U'Z')) {
        ++i_;
        // The remainder is the same for both cases: J is 74 and j is 106, and both give 10.
        return out = letter % 32, true;
      }
      return Fail("invalid escape"), false;
    }
    if (c == U'0') {
      // \0 is the null character, but \01 is refused rather than read as an octal number.
      if (IsDigit(Peek())) return Fail("invalid decimal escape"), false;
      return out = 0, true;
    }
    if (c == U'x') {
      const int hi = HexValue(Peek()), lo = HexValue(Peek(1));
      if (hi < 0 || lo < 0) return Fail("invalid escape"), false;
      i_ += 2;
      return out = static_cast<char32_t>(hi * 16 + lo), true;
    }
    if (c == U'u') {
      if (!UnicodeEscapeBody(out)) return Fail("invalid Unicode escape"), false;
      return true;
    }
    // A letter without a meaning of its own, as in \a, is an error and does not stand for itself.
    if (IsSyntaxChar(c) || c == U'/' || (inClass && c == U'-')) return out = c, true;
    return Fail("invalid escape"), false;
  }

  // \d \D \s \S \w \W \p{} \P{} as a set; false when the letter is none of them.
  bool ClassEscape(char32_t letter, ClassSet& out, bool& isClass) {
    // A false result has two meanings: isClass false says the letter is no class, so the caller
    // tries a character escape; isClass true says Property failed and has set the error. The
    // letter must already be consumed, since Property reads on from i_.
    isClass = true;
    switch (letter) {
      case U'd':
        out.chars = Digits();
        return true;
      case U'D':
        out.chars = Complement(Digits());
        return true;
      case U's':
        out.chars = WhiteSpace();
        return true;
      case U'S':
        out.chars = Complement(WhiteSpace());
        return true;
      case U'w':
        out.chars = MaybeFolded(WordChars());
        return true;
      case U'W':
        // Folding comes before the complement, as Complement expects a folded set in the v mode.
        out.chars = Complement(MaybeFolded(WordChars()));
        return true;
      case U'p':
      case U'P':
        return Property(letter == U'P', out);
      default:
        isClass = false;
        return false;
    }
  }

  // Word characters; ignoring case adds the code points that fold into them.
  CharSet WordChars() const { return flags_.icase ? WordCharsIgnoringCase() : BasicWordChars(); }

  static CharSet WordCharsIgnoringCase() {
    // Built once, on first use, and shared by later parsers, because it folds a large number of
    // code points. Without these additions \W would contain the long s, which folds to the word
    // character s.
    static const CharSet set = [] {
      const CharSet basic = BasicWordChars();
      CharSet out = basic;
      // Only code points whose folding differs can fold into the basic set.
      const CharSet candidates = FoldFixedPoints().Complement();
      for (const CharSet::Range& r : candidates.Ranges()) {
        for (char32_t c = r.first; c <= r.second; ++c) {
          if (basic.Contains(Fold(c))) out.Add(c);
        }
      }
      return out;
    }();
    return set;
  }

  // The v mode folds every operand and complements within the code points that fold to themselves.
  CharSet MaybeFolded(const CharSet& set) const {
    // Outside the v mode the set is left as it is here; ClassNode does the widening at the end.
    return flags_.unicodeSets && flags_.icase ? Folded(set) : set;
  }
  CharSet Complement(const CharSet& set) const {
    // The set must be folded already. With case ignored, a plain complement of a would contain A,
    // and folding that would bring a back in.
    if (flags_.unicodeSets && flags_.icase) return FoldFixedPoints().Minus(set);
    return set.Complement();
  }
  std::u32string MaybeFolded(std::u32string text) const {
    if (flags_.unicodeSets && flags_.icase) {
      for (char32_t& c : text) c = Fold(c);
    }
    return text;
  }

  // After \p or \P: {Name}, {Name=Value}.
  bool Property(bool negated, ClassSet& out) {
    if (!Eat(U'{')) return Fail("invalid property name"), false;
    const size_t start = i_;
    while (More() && Peek() != U'}') ++i_;
    if (!More()) return Fail("invalid property name"), false;
    const std::u32string_view body = p_.substr(start, i_ - start);
    ++i_;
    const size_t equals = body.find(U'=');
    PropertySet found;
    // Distinguishes {Name} from {Name=}, where the value is present but empty.
    const bool hasValue = equals != std::u32string_view::npos;
    const bool ok = hasValue ? LookupProperty(body.substr(0, equals), body.substr(equals + 1), true, false, found)
                             : LookupProperty(body, {}, false, flags_.unicodeSets && !negated, found);
    if (!ok) return Fail("invalid property name"), false;
    if (negated) {
      // A complement exists for code points alone, so found.strings plays no part here.
      out.chars = Complement(MaybeFolded(found.chars));
      return true;
    }
    out.chars = MaybeFolded(found.chars);
    for (const std::u32string& s : found.strings) out.strings.insert(MaybeFolded(s));
    out.mayContainStrings = !found.strings.empty();
    return true;
  }

  std::unique_ptr<Node> AtomEscape() {
    if (!More()) return Fail("\\ at end of pattern");
    const char32_t c = Peek();
    if (c >= U'1' && c <= U'9') {
      uint32_t number = 0;
      // The whole run of digits is one number: \12 means group 12, even where just one group
      // exists, and then fails in ResolveReferences. The clamped value of an overlong number fails
      // there as well.
      ReadNumber(number);
      auto node = Make(NodeKind::BackReference);
      node->index = number;
      numberedReferences_.push_back(node.get());
      return node;
    }
    if (c == U'k') {
      ++i_;
      if (!Eat(U'<')) return Fail("invalid named reference");
      std::u32string name;
      if (!GroupName(name)) return nullptr;
      auto node = Make(NodeKind::BackReference);
      namedReferences_.emplace_back(node.get(), name);
      return node;
    }
    ClassSet set;
    bool isClass = false;
    ++i_;
    if (ClassEscape(c, set, isClass)) return SetNode(std::move(set));
    // Property has already reported the error; a character escape must not be tried on top of it.
    if (Failed()) return nullptr;
    // Back to the letter, since CharacterEscape reads it again.
    --i_;
    char32_t value = 0;
    if (!CharacterEscape(value, false)) return nullptr;
    return CharNode(value);
  }

  // A set as an atom: strings longest first, then the single code points.
  std::unique_ptr<Node> SetNode(ClassSet set) {
    if (set.strings.empty()) return ClassNode(std::move(set.chars), false);
    auto alternation = Make(NodeKind::Alternation);
    std::vector<const std::u32string*> strings;
    for (const std::u32string& s : set.strings) strings.push_back(&s);
    // An alternation takes the first branch that matches, so with \q{ab|abc} on "abc" the longer
    // string has to come first. The pointers refer into set, which lives until the function
    // returns.
    std::stable_sort(strings.begin(), strings.end(),
                     [](const std::u32string* a, const std::u32string* b) { return a->size() > b->size(); });
    bool hasEmpty = false;
    for (const std::u32string* s : strings) {
      if (s->empty()) {
        hasEmpty = true;
        continue;
      }
      auto sequence = Make(NodeKind::Sequence);
      for (char32_t c : *s) sequence->children.push_back(CharNode(c));
      alternation->children.push_back(std::move(sequence));
    }
    alternation->children.push_back(ClassNode(std::move(set.chars), false));
    // The empty string is the shortest choice, so it goes after the single code points.
    if (hasEmpty) alternation->children.push_back(Make(NodeKind::Empty));
    return alternation;
  }

  // A class of the u mode after '['.
  std::unique_ptr<Node> ClassAtom() {
    const bool invert = Eat(U'^');
    CharSet set;
    // [] closes at once and leaves an empty set that matches nothing; [^] inverts it and matches
    // whatever code point comes.
    while (!Eat(U']')) {
      if (!More()) return Fail("missing ]");
      CharSet first;
      bool firstIsSet = false;
      char32_t lo = 0;
      if (!ClassRangeAtom(lo, first, firstIsSet)) return nullptr;
      // A hyphen directly before ] is an ordinary character, as in [a-]. The length test is needed
      // because ClassRangeAtom reads a character without checking for the end.
      if (Peek() == U'-' && i_ + 1 < p_.size() && p_[i_ + 1] != U']') {
        ++i_;
        CharSet second;
        bool secondIsSet = false;
        char32_t hi = 0;
        if (!ClassRangeAtom(hi, second, secondIsSet)) return nullptr;
        // A class such as \d has no single value to serve as an end of a range, so [\d-z] is
        // refused.
        if (firstIsSet || secondIsSet) return Fail("invalid character class range");
        if (lo > hi) return Fail("range out of order in character class");
        set.Add(lo, hi);
        continue;
      }
      if (firstIsSet) {
        set.Add(first);
      } else {
        set.Add(lo);
      }
    }
    return ClassNode(std::move(set), invert);
  }

  bool ClassRangeAtom(char32_t& value, CharSet& set, bool& isSet) {
    // The caller must have checked that a character is left.
    const char32_t c = p_[i_++];
    if (c != U'\\') return value = c, true;
    if (!More()) return Fail("\\ at end of pattern"), false;
    const char32_t letter = p_[i_++];
    // In a class \b is the backspace character, not a word boundary, so it is taken before the
    // other escapes.
    if (letter == U'b') return value = 0x08, true;
    ClassSet escaped;
    if (ClassEscape(letter, escaped, isSet)) {
      set = std::move(escaped.chars);
      return true;
    }
    if (Failed()) return false;
    --i_;
    return CharacterEscape(value, true);
  }

  // ---- the v mode's classes ----

  std::unique_ptr<Node> SetClassAtom(int depth) {
    const bool negated = Eat(U'^');
    ClassSet set;
    if (!SetClassContents(depth, negated, set)) return nullptr;
    // SetClassContents has refused negated classes that may contain strings, so the code points
    // are all there is. The complement is taken here and not by the invert flag, to stay within
    // folded code points.
    if (negated) return ClassNode(Complement(set.chars), false);
    return SetNode(std::move(set));
  }

  static bool IsReservedDouble(char32_t a, char32_t b) {
    // Doubled punctuation is reserved in the v mode. At the end of the pattern both arguments may
    // be 0, which is not in the list.
    return a == b && std::u32string_view(U"&!#$%*+,.:;<=>?@^`~").find(a) != std::u32string_view::npos;
  }
  static bool IsSetSyntaxChar(char32_t c) { return std::u32string_view(U"()[]{}/-\\|").find(c) != std::u32string_view::npos; }
  static bool IsReservedPunctuator(char32_t c) {
    return std::u32string_view(U"&-!#%,:;<=>@`~").find(c) != std::u32string_view::npos;
  }

  // After '[' (and '^'), up to and including ']'.
  bool SetClassContents(int depth, bool negated, ClassSet& out) {
    if (depth > kMaxNesting) return Fail("pattern nested too deeply"), false;
    if (Eat(U']')) return true;
    ClassSet first;
    bool firstIsRange = false;
    if (!SetUnionItem(depth, first, firstIsRange)) return false;
    const bool intersection = At(U"&&"), subtraction = At(U"--");
    // A range cannot be an operand: [a-z&&b] takes the other branch and fails there, while
    // [[a-z]&&b] works.
    if ((intersection || subtraction) && !firstIsRange) {
      out = std::move(first);
      const std::u32string_view op = intersection ? U"&&" : U"--";
      while (!Eat(U']')) {
        // One level keeps to one operator, applied from left to right: a--b--c is (a--b)--c, and
        // [a&&b--c] needs inner brackets.
        if (!At(op)) return Fail("invalid set operation in character class"), false;
        i_ += 2;
        if (intersection && Peek() == U'&') return Fail("invalid set operation in character class"), false;
        ClassSet operand;
        if (!SetOperand(depth, operand)) return false;
        Combine(out, operand, intersection);
      }
    } else {
      out = std::move(first);
      while (!Eat(U']')) {
        if (!More()) return Fail("missing ]"), false;
        // After several items an operator would be ambiguous, so [ab&&c] is refused.
        if (At(U"&&") || At(U"--")) return Fail("invalid set operation in character class"), false;
        ClassSet item;
        bool isRange = false;
        if (!SetUnionItem(depth, item, isRange)) return false;
        const bool strings = out.mayContainStrings || item.mayContainStrings;
        out.Add(item);
        out.mayContainStrings = strings;
      }
    }
    // Checked last, when the flag covers the whole contents.
    if (negated && out.mayContainStrings) return Fail("negated character class may contain strings"), false;
    return true;
  }

  static void Combine(ClassSet& left, const ClassSet& right, bool intersection) {
    std::set<std::u32string> strings;
    for (const std::u32string& s : left.strings) {
      // For an intersection a string stays if the right side has it, for a subtraction if it does
      // not.
      if ((right.strings.count(s) > 0) == intersection) strings.insert(s);
    }
    left.strings = std::move(strings);
    left.chars = intersection ? left.chars.Intersect(right.chars) : left.chars.Minus(right.chars);
    left.mayContainStrings = intersection ? left.mayContainStrings && right.mayContainStrings : left.mayContainStrings;
  }

  // A range or an operand in a union.
  bool SetUnionItem(int depth, ClassSet& out, bool& isRange) {
    isRange = false;
    // Such an operand cannot begin a range. In [\d-z] the hyphen is then read as the next item,
    // and SetCharacter refuses it.
    if (Peek() == U'[' || (Peek() == U'\\' && IsSetOperandEscape(Peek(1)))) return SetOperand(depth, out);
    char32_t lo = 0;
    if (!SetCharacter(lo)) return false;
    // a--b is a subtraction, so a second hyphen rules out a range.
    if (Peek() == U'-' && Peek(1) != U'-') {
      ++i_;
      char32_t hi = 0;
      if (!SetCharacter(hi)) return false;
      if (lo > hi) return Fail("range out of order in character class"), false;
      // The range is built from the ends as written and folded afterwards. Ignoring case, [A-Z]
      // becomes a to z; folding the ends first could change what lies between them.
      out.chars = MaybeFolded(CharSet::Between(lo, hi));
      isRange = true;
      return true;
    }
    out.chars = MaybeFolded(CharSet::Of(lo));
    return true;
  }

  static bool IsSetOperandEscape(char32_t c) { return std::u32string_view(U"dDsSwWpPq").find(c) != std::u32string_view::npos; }

  bool SetOperand(int depth, ClassSet& out) {
    if (Eat(U'[')) {
      const bool negated = Eat(U'^');
      ClassSet inner;
      if (!SetClassContents(depth + 1, negated, inner)) return false;
      if (negated) {
        // Strings need no handling, as the call above fails for a negated class that may contain
        // them.
        out.chars = Complement(inner.chars);
      } else {
        out = std::move(inner);
      }
      return true;
    }
    if (Peek() == U'\\' && IsSetOperandEscape(Peek(1))) {
      i_ += 2;
      const char32_t letter = p_[i_ - 1];
      if (letter == U'q') return StringDisjunction(out);
      bool isClass = false;
      // The letter is known to be a class here, so false means that Property has set the error.
      return ClassEscape(letter, out, isClass);
    }
    char32_t c = 0;
    if (!SetCharacter(c)) return false;
    out.chars = MaybeFolded(CharSet::Of(c));
    return true;
  }

  // After "\q": {a|bc|}.
  bool StringDisjunction(ClassSet& out) {
    if (!Eat(U'{')) return Fail("invalid escape"), false;
    std::u32string current;
    for (;;) {
      if (!More()) return Fail("missing }"), false;
      const bool closed = Eat(U'}');
      if (closed || Peek() == U'|') {
        // A single code point joins the ordinary characters. \q{a|bc|} gives the character a and
        // the strings bc and empty.
        if (current.size() == 1) {
          out.chars.Add(MaybeFolded(CharSet::Of(current[0])));
        } else {
          out.strings.insert(MaybeFolded(current));
          out.mayContainStrings = true;
        }
        current.clear();
        if (closed) return true;
        // Skips the |. When the closing brace was eaten the function has returned already, so a |
        // after it is left untouched.
        ++i_;
        continue;
      }
      char32_t c = 0;
      if (!SetCharacter(c)) return false;
      current += c;
    }
  }

  bool SetCharacter(char32_t& out) {
    if (!More()) return Fail("missing ]"), false;
    const char32_t c = Peek();
    // Looks at the raw text, so escaping one of the two characters is enough: &\& passes.
    if (IsReservedDouble(c, Peek(1))) return Fail("invalid character in character class"), false;
    if (c == U'\\') {
      ++i_;
      const char32_t next = Peek();
      if (next == U'b') return ++i_, out = 0x08, true;
      if (IsReservedPunctuator(next)) return ++i_, out = next, true;
      // inClass can be false because \- was accepted just above. At the end of the pattern next is
      // 0, and CharacterEscape reports the lone backslash.
      return CharacterEscape(out, false);
    }
    if (IsSetSyntaxChar(c)) return Fail("invalid character in character class"), false;
    ++i_;
    out = c;
    return true;
  }

  void ResolveReferences() {
    for (Node* node : numberedReferences_) {
      // Numbers start at 1, so an upper bound is enough. Checking this late lets \1(a) refer to a
      // group that opens after it.
      if (node->index > tree_.captureCount) {
        Fail("invalid back reference");
        return;
      }
    }
    for (auto& [node, name] : namedReferences_) {
      bool found = false;
      for (const NamedGroup& named : tree_.names) {
        if (named.name == name) {
          // Names are unique, since GroupAtom refuses duplicates, so at most one entry fits.
          node->index = named.index;
          found = true;
        }
      }
      if (!found) {
        Fail("invalid named reference");
        return;
      }
    }
  }
};

}  // namespace

bool Parse(std::u32string_view pattern, const Flags& flags, Tree& tree, std::string& error) {
  // Clears what an earlier parse left in the tree; group numbers and class indexes continue from
  // its contents. On success error comes back empty.
  tree = Tree{};
  return Parser(pattern, flags, tree).Run(error);
}

}  // namespace regex
