/*
 * Finds the first place in a text where a compiled regex program matches. Search handles a plain
 * literal itself; otherwise it tries start positions from left to right on one Matcher, skipping
 * those that the program's first-character data rules out. Run interprets the instructions,
 * keeping untried alternatives on choices_ and the old values of overwritten registers on trail_.
 * When an instruction fails, Backtrack rewinds the registers and resumes the newest alternative.
 * The step budget is shared by the start positions of a search, so running out ends the whole
 * search instead of moving on to the next start.
 */
#include "text/regex/Matcher.h"

#include "text/regex/UnicodeData.h"

namespace regex {
namespace {

bool IsLineTerminator(char32_t c) { return c == 0x0A || c == 0x0D || c == 0x2028 || c == 0x2029; }

enum class ChoiceKind : uint8_t { Resume, GreedyTail, LazyTail };

struct Choice {
  // Where to go on. For GreedyTail this is the exit of the repeat, for LazyTail the SimpleRepeat
  // instruction itself, because Backtrack still needs its operands.
  uint32_t pc = 0;
  ChoiceKind kind = ChoiceKind::Resume;
  int64_t pos = 0;
  // Length of the trail when the choice was saved. Undoing down to it restores the registers as
  // they were then.
  size_t trail = 0;
  int64_t limit = 0;  // GreedyTail: the last position to resume at; LazyTail: steps still allowed
};

struct TrailEntry {
  uint32_t reg = 0;
  int64_t old = 0;
};

class Matcher {
 public:
  Matcher(const Program& program, std::u32string_view text)
      : program_(program), code_(program.code), text_(text), end_(static_cast<int64_t>(text.size())) {
    // The first 2 * (captureCount + 1) registers are start and end slots, as Take copies them;
    // loop counters and loop positions need registers beyond those. -1 means unset.
    regs_.assign(program.registerCount, -1);
  }
  ~Matcher() {
    // The buffers go back for the next search: a walk runs thousands of them.
    spareChoices_ = std::move(choices_);
    spareTrail_ = std::move(trail_);
    spareRegs_ = std::move(regs_);
  }
  Matcher(const Matcher&) = delete;
  Matcher& operator=(const Matcher&) = delete;

  Outcome MatchAt(size_t start, bool notEmpty) {
    // Registers, choices and trail start afresh, but budget_ and exhausted_ carry over from
    // earlier starts.
    std::fill(regs_.begin(), regs_.end(), -1);
    choices_.clear();
    trail_.clear();
    start_ = static_cast<int64_t>(start);
    notEmpty_ = notEmpty;
    if (Run(0, start_)) return Outcome::Found;
    return exhausted_ ? Outcome::BudgetExhausted : Outcome::NotFound;
  }

  void Take(Captures& captures) const {
    captures.slots.assign(regs_.begin(), regs_.begin() + 2 * (program_.captureCount + 1));
  }

  bool Exhausted() const { return exhausted_; }

 private:
  const Program& program_;
  const std::vector<Inst>& code_;
  std::u32string_view text_;
  int64_t end_;
  int64_t start_ = 0;
  bool notEmpty_ = false;
  bool exhausted_ = false;
  uint64_t budget_ = kStepBudget;
  // One set of spare buffers per thread. A Matcher moves them out when built and back when
  // destroyed, so their capacity is reused; a second Matcher alive on the same thread just starts
  // with empty ones.
  static thread_local std::vector<Choice> spareChoices_;
  static thread_local std::vector<TrailEntry> spareTrail_;
  static thread_local std::vector<int64_t> spareRegs_;
  std::vector<int64_t> regs_ = std::move(spareRegs_);
  std::vector<Choice> choices_ = std::move(spareChoices_);
  std::vector<TrailEntry> trail_ = std::move(spareTrail_);

  // Register writes during a run must go through here, or Backtrack could not take them back.
  void SetReg(uint32_t reg, int64_t value) {
    trail_.push_back({reg, regs_[reg]});
    regs_[reg] = value;
  }
  void Undo(size_t mark) {
    // Newest first, so a register written twice since the mark ends up with its oldest value.
    while (trail_.size() > mark) {
      regs_[trail_.back().reg] = trail_.back().old;
      trail_.pop_back();
    }
  }
  bool Push(Choice choice) {
    // Too many saved alternatives count as exhaustion, not as a failed match, so the caller can
    // tell "gave up" from "no match".
    if (choices_.size() >= kMaxBacktrackPoints) {
      exhausted_ = true;
      return false;
    }
    choices_.push_back(choice);
    return true;
  }

  bool Accepts(const Inst& inst, char32_t c) const {
    // Just the text side is folded here; the parser has already folded the program's characters
    // and widened its classes when case is ignored.
    if (program_.icase) c = Fold(c);
    if (inst.op == Op::Char) return c == inst.a;
    const ClassMatcher& matcher = program_.classes[inst.a];
    return matcher.set.Contains(c) != matcher.invert;
  }

  // Consumes one code point in the instruction's direction if it accepts it.
  bool Step(const Inst& inst, int64_t& pos) const {
    if (inst.backward) {
      // The bounds test comes first because text_[pos - 1] does not exist at 0. Backward steps
      // serve lookbehind.
      if (pos == 0 || !Accepts(inst, text_[pos - 1])) return false;
      --pos;
    } else {
      if (pos == end_ || !Accepts(inst, text_[pos])) return false;
      ++pos;
    }
    return true;
  }

  bool IsWordChar(int64_t pos) const {
    // Positions -1 and end_ count as non-word, so WordBoundary can ask about both sides of either
    // end of the text.
    if (pos < 0 || pos >= end_) return false;
    char32_t c = text_[pos];
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_') return true;
    // Ignoring case, code points that fold to a word character count too.
    if (!program_.icase || c < 128) return false;
    // For example the long s, U+017F, folds to s. Upper case needs no test here, since folding
    // yields lower case.
    c = Fold(c);
    return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || c == U'_';
  }

  bool BackReference(const Inst& inst, int64_t& pos) const {
    const int64_t s = regs_[2 * inst.a], e = regs_[2 * inst.a + 1];
    if (s < 0 || e < 0) return true;  // an unset group matches empty
    const int64_t length = e - s;
    // Going backward, the repeated text must end at pos, so the comparison starts length code
    // points earlier but still runs left to right.
    const int64_t from = inst.backward ? pos - length : pos;
    if (from < 0 || from + length > end_) return false;
    for (int64_t k = 0; k < length; ++k) {
      char32_t a = text_[s + k], b = text_[from + k];
      if (program_.icase) {
        a = Fold(a);
        b = Fold(b);
      }
      if (a != b) return false;
    }
    pos = inst.backward ? from : from + length;
    return true;
  }

  // Runs from pc until Match or LookEnd; false when every way fails or the budget runs out.
  bool Run(uint32_t pc, int64_t pos) {
    // Choices below base belong to the caller. A nested Run for a lookaround must not resume them,
    // so Backtrack stops at this mark.
    const size_t base = choices_.size();
    for (;;) {
      if (budget_ == 0) {
        exhausted_ = true;
        return false;
      }
      --budget_;
      const Inst& inst = code_[pc];
      bool ok = true;
      switch (inst.op) {
        case Op::Char:
        case Op::Class:
          ok = Step(inst, pos);
          // Moving pc on after a failed step does no harm: Backtrack sets both pc and pos before
          // the loop goes on.
          ++pc;
          break;
        case Op::Split:
          // x is the preferred branch; y waits as the alternative.
          ok = Push({.pc = inst.y, .pos = pos, .trail = trail_.size()});
          pc = inst.x;
          break;
        case Op::Jump:
          pc = inst.x;
          break;
        case Op::Save:
          SetReg(inst.a, pos);
          ++pc;
          break;
        case Op::ClearCaptures:
          for (uint32_t r = inst.a; r < inst.b; ++r) {
            // Unset registers are skipped to keep needless entries off the trail.
            if (regs_[r] != -1) SetReg(r, -1);
          }
          ++pc;
          break;
        case Op::LineStart:
          ok = pos == 0 || (program_.multiline && IsLineTerminator(text_[pos - 1]));
          ++pc;
          break;
        case Op::LineEnd:
          ok = pos == end_ || (program_.multiline && IsLineTerminator(text_[pos]));
          ++pc;
          break;
        case Op::WordBoundary:
        case Op::NotWordBoundary:
          ok = (IsWordChar(pos - 1) != IsWordChar(pos)) == (inst.op == Op::WordBoundary);
          ++pc;
          break;
        case Op::BackReference:
          ok = BackReference(inst, pos);
          ++pc;
          break;
        case Op::RepeatStart:
          SetReg(inst.a, 0);
          ++pc;
          break;
        case Op::RepeatCheck: {
          const int64_t count = regs_[inst.a];
          // With b = 2 and c = 4, counts 0 and 1 must enter the body, 2 and 3 may enter or leave,
          // and 4 must leave. Greedy tries the body first and saves the exit; lazy does the
          // opposite.
          if (count < inst.b) {
            ++pc;
          } else if (count == inst.c) {
            pc = inst.x;
          } else if (inst.greedy) {
            ok = Push({.pc = inst.x, .pos = pos, .trail = trail_.size()});
            ++pc;
          } else {
            ok = Push({.pc = pc + 1, .pos = pos, .trail = trail_.size()});
            pc = inst.x;
          }
          break;
        }
        case Op::RepeatEnd: {
          const int64_t count = regs_[inst.a];
          // An iteration past the minimum that consumed nothing ends the loop as a failure.
          if (count >= inst.c && pos == regs_[inst.b]) {
            ok = false;
            break;
          }
          SetReg(inst.a, count + 1);
          pc = inst.x;
          break;
        }
        case Op::SimpleRepeat:
          ok = SimpleRepeat(pc, pos);
          break;
        case Op::Look: {
          const size_t trailMark = trail_.size();
          const size_t lookBase = choices_.size();
          // A lookaround that succeeded keeps its captures but none of its alternatives.
          const bool found = Run(pc + 1, pos);
          choices_.resize(lookBase);
          // Must come before the result is used: found is false on exhaustion too, and a negative
          // lookaround would take that for success.
          if (exhausted_) return false;
          if (inst.negative) {
            // Groups set inside a negative lookaround must not stay visible after it, whichever
            // way it ended.
            Undo(trailMark);
            ok = !found;
          } else {
            ok = found;
          }
          pc = inst.x;
          break;
        }
        case Op::LookEnd:
          return true;
        case Op::Match:
          // An empty match is treated as a failure, so backtracking may still find a longer one at
          // the same start.
          if (notEmpty_ && pos == start_) {
            ok = false;
            break;
          }
          return true;
      }
      if (ok) continue;
      if (exhausted_ || !Backtrack(base, pc, pos)) return false;
    }
  }

  // Greedy: take as many as allowed, then give back one at a time; lazy: the reverse.
  bool SimpleRepeat(uint32_t& pc, int64_t& pos) {
    const Inst& inst = code_[pc];
    const Inst& one = code_[pc + 1];
    const int64_t dir = one.backward ? -1 : 1;
    uint64_t count = 0;
    // Greedy runs up to the maximum c, lazy takes just the minimum b.
    const uint64_t upto = inst.greedy ? inst.c : inst.b;
    int64_t p = pos;
    while (count < upto && Step(one, p)) ++count;
    if (count < inst.b) return false;
    if (inst.greedy) {
      if (count > inst.b) {
        // One choice stands for the whole run of shorter matches. For a{2,4} on "aaaa" from 0, p
        // is 4 and last is 2, so the choice resumes at 3, then at 2.
        const int64_t last = pos + dir * static_cast<int64_t>(inst.b);
        if (!Push({.pc = inst.x, .kind = ChoiceKind::GreedyTail, .pos = p - dir, .trail = trail_.size(), .limit = last}))
          return false;
      }
    } else if (inst.c > inst.b) {
      // For a{1,3}? one step is taken now and limit is 2, the further steps Backtrack may add one
      // at a time.
      const int64_t more = inst.c == kUnbounded ? INT64_MAX : static_cast<int64_t>(inst.c - inst.b);
      if (!Push({.pc = pc, .kind = ChoiceKind::LazyTail, .pos = p, .trail = trail_.size(), .limit = more}))
        return false;
    }
    pos = p;
    pc = inst.x;
    return true;
  }

  // Resumes at the latest saved alternative above base; false when none is left.
  bool Backtrack(size_t base, uint32_t& pc, int64_t& pos) {
    while (choices_.size() > base) {
      if (budget_ == 0) {
        exhausted_ = true;
        return false;
      }
      --budget_;
      Choice& choice = choices_.back();
      // Registers go back first, because everything after the resumed point must see them as they
      // were when the choice was saved.
      Undo(choice.trail);
      switch (choice.kind) {
        case ChoiceKind::Resume:
          pc = choice.pc;
          pos = choice.pos;
          choices_.pop_back();
          return true;
        case ChoiceKind::GreedyTail: {
          pc = choice.pc;
          pos = choice.pos;
          if (choice.pos == choice.limit) {
            choices_.pop_back();
          } else {
            // The repeated item sits directly before the exit, so its direction tells which way
            // giving back one code point moves.
            choice.pos += code_[choice.pc - 1].backward ? 1 : -1;
          }
          return true;
        }
        case ChoiceKind::LazyTail: {
          const Inst& one = code_[choice.pc + 1];
          int64_t p = choice.pos;
          // Once a further step fails, longer runs fail too, so the choice is dropped and the next
          // older one is tried.
          if (choice.limit == 0 || !Step(one, p)) {
            choices_.pop_back();
            continue;
          }
          choice.pos = p;
          --choice.limit;
          pc = code_[choice.pc].x;
          pos = p;
          if (choice.limit == 0) choices_.pop_back();
          return true;
        }
      }
    }
    return false;
  }
};

thread_local std::vector<Choice> Matcher::spareChoices_;
thread_local std::vector<TrailEntry> Matcher::spareTrail_;
thread_local std::vector<int64_t> Matcher::spareRegs_;

}  // namespace

Outcome Search(const Program& program, std::u32string_view text, size_t from, bool anchored, bool notEmpty,
               Captures& captures) {
  if (!program.literal.empty()) {
    // Literal text needs no matcher: it is found as it stands.
    const size_t at = anchored ? (text.substr(from).starts_with(program.literal) ? from : std::u32string_view::npos)
                               : text.find(program.literal, from);
    if (at == std::u32string_view::npos) return Outcome::NotFound;
    captures.slots.assign(2, 0);
    captures.slots[0] = static_cast<int64_t>(at);
    captures.slots[1] = static_cast<int64_t>(at + program.literal.size());
    return Outcome::Found;
  }
  Matcher matcher(program, text);
  // The end of the text is a start position too: an empty match can begin there.
  const size_t last = anchored ? from : text.size();
  for (size_t start = from; start <= last; ++start) {
    if (program.anchoredAtStart && start > 0) break;
    // An anchored search must stay at from, so it may not skip ahead.
    if (program.first && !anchored) {
      const FirstChar& first = *program.first;
      if (!first.prefix.empty()) {
        start = text.find(first.prefix, start);
        if (start == std::u32string_view::npos) break;
      } else if (first.single) {
        start = text.find(first.ch, start);
        if (start == std::u32string_view::npos) break;
      } else {
        while (start < text.size() && !first.set.Contains(program.icase ? Fold(text[start]) : text[start])) ++start;
        if (start == text.size()) break;
      }
    }
    const Outcome outcome = matcher.MatchAt(start, notEmpty);
    if (outcome == Outcome::Found) {
      matcher.Take(captures);
      return outcome;
    }
    // The budget is not refilled between starts, so later ones could not run either.
    if (outcome == Outcome::BudgetExhausted) return outcome;
  }
  return Outcome::NotFound;
}

}  // namespace regex
