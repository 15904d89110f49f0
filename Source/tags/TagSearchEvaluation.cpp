#include "tags/TagSearchEvaluation.h"

#include <algorithm>
#include <optional>

#include "tags/TagSearchTables.h"
#include "tags/TagSearchValidation.h"
#include "tags/TagText.h"

const SearchLimits kSearchLimits{};

void ResolveTokenSet(tokenSet& operand, SearchIndex& index) {
  operand.resolved = true;
  operand.nodes = index.NodesOfTag(Utf32ToUtf8(operand.text));
}

namespace {

class Evaluator {
 public:
  Evaluator(SearchIndex& index, const SearchLimits& limits)
      : index_(index), limits_(limits), workBefore_(index.Work()) {}

  void PushWord(const std::u32string& word) {
    tokenSet operand{word, false, {}};
    ResolveTokenSet(operand, index_);
    Push(std::move(operand));
  }

  void PushOperator(const std::u32string& token) { operators_.push_back(token); }
  bool HasOperators() const { return !operators_.empty(); }
  const std::u32string& TopOperator() const { return operators_.back(); }

  // Pops the top operator and applies it to the operands it takes. An
  // operator short of operands is lost; the parentheses are dropped.
  void ApplyTopOperator() {
    if (operators_.empty()) return;
    const std::u32string token = std::move(operators_.back());
    operators_.pop_back();
    const vpToken& row = FindOperator(token);
    if (row.token == U"(" || row.token == U")") return;
    const OperatorAction* action = FindOperatorAction(token);
    if (!row.binary) {
      if (operands_.empty()) return;
      tokenSet x = Pop();
      if (action == nullptr || action->unary == nullptr) {
        Push(std::move(x));  // a ":" name the table lacks
        return;
      }
      Push(action->unary(x, index_));
      return;
    }
    if (operands_.size() < 2 || action == nullptr || action->binary == nullptr) return;
    tokenSet b = Pop();
    tokenSet a = Pop();
    Push(action->binary(a, b, index_));
  }

  bool OverLimit() const { return overLimit_; }

  tokenSet Result() {
    if (overLimit_ || operands_.size() != 1) return tokenSet{};
    return std::move(operands_.front());
  }

 private:
  // Every operand pushed counts as work of its size; the operations
  // charge the index for what they visit.
  void Push(tokenSet operand) {
    pendingIds_ += operand.nodes.size();
    steps_ += operand.nodes.size() + 1;
    if (pendingIds_ > limits_.maxPendingIds || steps_ + index_.Work() - workBefore_ > limits_.maxSteps) {
      overLimit_ = true;
    }
    operands_.push_back(std::move(operand));
  }

  tokenSet Pop() {
    tokenSet operand = std::move(operands_.back());
    operands_.pop_back();
    pendingIds_ -= operand.nodes.size();
    return operand;
  }

  SearchIndex& index_;
  const SearchLimits& limits_;
  std::vector<tokenSet> operands_;
  std::vector<std::u32string> operators_;
  uint64_t workBefore_ = 0;  // the index's work before this search
  uint64_t pendingIds_ = 0;
  uint64_t steps_ = 0;
  bool overLimit_ = false;
};

bool GroupsEitherWay(const std::u32string& token) { return token == U"|" || token == U"&"; }

// A binary ":" name whose parentheses hold one operand takes its left
// operand from outside them, the last one pushed; applying a chain early
// would have merged that operand away.
bool MayTakeOuterOperands(const TokenList& tokens) {
  return std::any_of(tokens.begin(), tokens.end(), [](const std::u32string& token) {
    const vpToken& row = FindOperator(token);
    return row.binary && row.token.front() == U':';
  });
}

}  // namespace

Evaluation EvaluateTokens(const TokenList& tokens, SearchIndex& index, const SearchLimits& limits,
                          bool strictGrouping) {
  Evaluator evaluator(index, limits);
  const bool applyChainsEarly = !strictGrouping && !MayTakeOuterOperands(tokens);
  for (const std::u32string& token : tokens) {
    if (evaluator.OverLimit()) break;
    const vpToken& row = FindOperator(token);
    if (row.token == U" ") {
      evaluator.PushWord(token);
    } else if (token == U"(") {
      evaluator.PushOperator(token);
    } else if (token == U")") {
      while (evaluator.HasOperators() && !evaluator.OverLimit()) {
        if (evaluator.TopOperator() == U"(") {
          evaluator.ApplyTopOperator();  // drops the parenthesis
          break;
        }
        evaluator.ApplyTopOperator();
      }
    } else {
      // Strictly greater: equal precedences group to the right.
      while (evaluator.HasOperators() && !evaluator.OverLimit()) {
        const std::u32string& top = evaluator.TopOperator();
        const bool tighter = FindOperator(top).precedence > row.precedence;
        const bool sameChain = applyChainsEarly && top == token && GroupsEitherWay(token);
        if (!tighter && !sameChain) break;
        evaluator.ApplyTopOperator();
      }
      evaluator.PushOperator(token);
    }
  }
  while (evaluator.HasOperators() && !evaluator.OverLimit()) evaluator.ApplyTopOperator();
  return Evaluation{evaluator.Result(), evaluator.OverLimit()};
}

ArtList TokenSetToArtList(const tokenSet& operand, const SearchIndex& index) {
  return index.ArtInIdOrder(operand.nodes.get());
}

const char* const kTagSearchTooLong = "Tag search too long";
const char* const kTagSearchTooCostly = "Tag search too costly";

const char* TagSearchLimitError(TagSearchOutcome outcome) {
  switch (outcome) {
    case TagSearchOutcome::TooLong:
      return kTagSearchTooLong;
    case TagSearchOutcome::TooCostly:
      return kTagSearchTooCostly;
    default:
      return nullptr;
  }
}

namespace {

TokenList SearchTokens(const std::string& search) {
  return CanonicalizeTokens(TokenizeTagSearch(Utf8ToUtf32(search)));
}

bool ValidTokens(const TokenList& tokens) { return !tokens.empty() && ValidateTokens(tokens); }

// The tag texts the words of a search name; none when one of its operators
// reads every tag text.
std::optional<std::vector<std::string>> WordsOf(const TokenList& tokens) {
  std::vector<std::string> words;
  for (const std::u32string& token : tokens) {
    if (FindOperator(token).token == U" ") {
      words.push_back(Utf32ToUtf8(token));
    } else if (const OperatorAction* action = FindOperatorAction(token); action != nullptr && action->readsEveryTag) {
      return std::nullopt;
    }
  }
  return words;
}

}  // namespace

bool IsValidTagSearch(const std::string& search) {
  try {
    return !search.empty() && ValidTokens(SearchTokens(search));
  } catch (...) {
    return false;
  }
}

TagSearcher::TagSearcher(bool oneSearch) : oneSearch_(oneSearch) {}
TagSearcher::~TagSearcher() = default;

TagSearchOutcome TagSearcher::Find(const std::string& search, ArtList& found) {
  found.clear();
  if (search.empty()) return TagSearchOutcome::Malformed;
  if (search.size() > kSearchLimits.maxSearchBytes) return TagSearchOutcome::TooLong;
  // A host that cannot even hand out a string leaves the search unevaluated.
  try {
    const TokenList tokens = SearchTokens(search);
    if (!ValidTokens(tokens)) return TagSearchOutcome::Malformed;
    if (oneSearch_) {
      // Read for this search alone: only the tags it asks about, unless an
      // operator looks through every tag text.
      index_.reset();
      index_ = std::make_unique<SearchIndex>();
      if (const std::optional<std::vector<std::string>> words = WordsOf(tokens)) {
        index_->BuildFor(*words);
      } else {
        index_->Build();
      }
    } else if (index_ == nullptr) {
      index_ = std::make_unique<SearchIndex>();
      index_->Build();
    }
    const Evaluation evaluation = EvaluateTokens(tokens, *index_);
    if (evaluation.overLimit) return TagSearchOutcome::TooCostly;
    if (evaluation.result.resolved) found = TokenSetToArtList(evaluation.result, *index_);
    return TagSearchOutcome::Found;
  } catch (...) {
    found.clear();
    return TagSearchOutcome::Malformed;
  }
}

ArtList FindArtByTagSearch(const std::string& search) {
  ArtList found;
  TryFindArtByTagSearch(search, found);
  return found;
}

bool TryFindArtByTagSearch(const std::string& search, ArtList& out) {
  TagSearcher searcher(true);
  ArtList found;
  const TagSearchOutcome outcome = searcher.Find(search, found);
  if (const char* error = TagSearchLimitError(outcome)) throw CommandError(error);
  if (outcome != TagSearchOutcome::Found) return false;
  out = std::move(found);
  return true;
}
