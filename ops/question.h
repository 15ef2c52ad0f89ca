// The answers an operation needs from its user, asked through an interface:
// the window answers with message boxes, zup with its options (or the safe
// answer), tests with scripted answers. No operation waits on a terminal.
#pragma once

#include <string>

namespace zup {

enum class QuestionKind {
  Overwrite,     // a file of that name exists: replace it?
  Duplicate,     // this bundle may already be installed: continue?
  Continue,      // go on after a warning?
  CreateFolder,  // the folder does not exist: create it?
  Confirm,       // a plain Yes/No before a change (delete, remove)
};

struct Question {
  QuestionKind kind = QuestionKind::Confirm;
  std::string title;  // the box's caption
  std::string text;   // the system's words; line breaks as '\n'
};

class Questions {
 public:
  virtual ~Questions() = default;
  // True for Yes / Continue, false for No / Quit.
  virtual bool Ask(const Question& q) = 0;
};

// Gives the same answer to every question: zup's default is false, the safe
// answer.
class FixedAnswers final : public Questions {
 public:
  explicit FixedAnswers(bool answer) : answer_(answer) {}
  bool Ask(const Question&) override { return answer_; }

 private:
  bool answer_;
};

}  // namespace zup
