#include "ui/common/view_text.h"

#include <algorithm>

#include "ui/common/text_codec.h"

namespace zup {

void ViewText::AddLine(std::string_view line) {
  const qsizetype start =
      starts_.empty() ? 0 : starts_.back() + static_cast<qsizetype>(lines_.back().size()) + 1;
  starts_.push_back(start);
  lines_.emplace_back(line);
  for (qsizetype at = kFoldLength; at < static_cast<qsizetype>(line.size()); at += kFoldLength)
    folds_.push_back(start + at);
}

qsizetype ViewText::length() const {
  if (lines_.empty()) return 0;
  return starts_.back() + static_cast<qsizetype>(lines_.back().size());
}

QString ViewText::DocumentText() const {
  QString out;
  out.reserve(length() + static_cast<qsizetype>(folds_.size()));
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) out += QLatin1Char('\n');
    const std::string_view line = lines_[i];
    for (std::size_t at = 0; at < line.size(); at += static_cast<std::size_t>(kFoldLength)) {
      if (at > 0) out += QLatin1Char('\n');
      out += ToDisplay(line.substr(at, static_cast<std::size_t>(kFoldLength)));
    }
  }
  return out;
}

std::string ViewText::Slice(qsizetype from, qsizetype to) const {
  std::string out;
  from = std::clamp<qsizetype>(from, 0, length());
  to = std::clamp<qsizetype>(to, from, length());
  if (from == to) return out;
  std::size_t line = LineAndColumn(from).first;
  for (; line < lines_.size() && starts_[line] < to; ++line) {
    const qsizetype start = starts_[line];
    const qsizetype end = start + static_cast<qsizetype>(lines_[line].size());  // its line break
    const qsizetype a = std::max(from, start);
    const qsizetype b = std::min(to, end);
    if (a < b)
      out.append(lines_[line], static_cast<std::size_t>(a - start),
                 static_cast<std::size_t>(b - a));
    if (line + 1 < lines_.size() && end >= from && end < to) out += '\n';
  }
  return out;
}

std::vector<int> ViewText::ContinuationBlocks() const {
  // The piece after fold k of line j is block j + k + 1: one block for each
  // line before it and one more for each fold so far.
  std::vector<int> out;
  out.reserve(folds_.size());
  for (std::size_t k = 0; k < folds_.size(); ++k)
    out.push_back(static_cast<int>(LineAndColumn(folds_[k]).first + k + 1));
  return out;
}

qsizetype ViewText::ToText(qsizetype documentPos) const {
  // Fold i is the document's character folds_[i] + i; each one before the
  // position added one character.
  std::size_t lo = 0;
  std::size_t hi = folds_.size();
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (folds_[mid] + static_cast<qsizetype>(mid) < documentPos) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return std::clamp<qsizetype>(documentPos - static_cast<qsizetype>(lo), 0, length());
}

qsizetype ViewText::ToDocument(qsizetype textPos) const {
  const auto before = std::upper_bound(folds_.begin(), folds_.end(), textPos) - folds_.begin();
  return textPos + static_cast<qsizetype>(before);
}

std::pair<std::size_t, qsizetype> ViewText::LineAndColumn(qsizetype textPos) const {
  if (starts_.empty()) return {0, textPos};
  const auto it = std::upper_bound(starts_.begin(), starts_.end(), textPos);
  const auto line = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, it - starts_.begin() - 1));
  return {line, textPos - starts_[line]};
}

ViewTextSink::ViewTextSink(std::unique_ptr<TextSink> target, ViewText& text)
    : target_(std::move(target)),
      text_(text),
      splitter_([this](std::string_view line) { text_.AddLine(line); }) {}

bool ViewTextSink::Open() {
  return target_->Open();
}

void ViewTextSink::Write(std::string_view bytes) {
  target_->Write(bytes);
  splitter_.Feed(bytes);
}

bool ViewTextSink::Close() {
  splitter_.Finish();
  return target_->Close();
}

std::string ViewTextSink::Name() const {
  return target_->Name();
}

}  // namespace zup
