#include "tags/TagSearchEvaluation.h"

#include <algorithm>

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
  Evaluator(SearchIndex& index, const SearchLimits& limits) : index_(index), limits_(limits) {}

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
    if (pendingIds_ > limits_.maxPendingIds || steps_ + index_.Work() > limits_.maxSteps) overLimit_ = true;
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

namespace {

enum class SearchOutcome { Rejected, Evaluated };

SearchOutcome EvaluateSearch(const std::string& search, ArtList& found) {
  if (search.empty() || search.size() > kSearchLimits.maxSearchBytes) return SearchOutcome::Rejected;
  const TokenList tokens = CanonicalizeTokens(TokenizeTagSearch(Utf8ToUtf32(search)));
  if (tokens.empty() || !ValidateTokens(tokens)) return SearchOutcome::Rejected;
  SearchIndex index;
  index.Build();
  const Evaluation evaluation = EvaluateTokens(tokens, index);
  if (evaluation.overLimit) return SearchOutcome::Rejected;
  found = evaluation.result.resolved ? TokenSetToArtList(evaluation.result, index) : ArtList{};
  return SearchOutcome::Evaluated;
}

// The steps both entry points share; `found` is set when evaluated. A host
// that cannot even hand out a string leaves the search unevaluated.
SearchOutcome RunTagSearch(const std::string& search, ArtList& found) {
  try {
    return EvaluateSearch(search, found);
  } catch (...) {
    found.clear();
    return SearchOutcome::Rejected;
  }
}

}  // namespace

ArtList FindArtByTagSearch(const std::string& search) {
  ArtList found;
  RunTagSearch(search, found);
  return found;
}

bool TryFindArtByTagSearch(const std::string& search, ArtList& out) {
  ArtList found;
  if (RunTagSearch(search, found) == SearchOutcome::Rejected) return false;
  out = std::move(found);
  return true;
}
