// zup install: bundles into a folder; the duplicate question answered by an
// option.
#include "app/bytes.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/progress_bar.h"
#include "core/files.h"
#include "core/folder_listing.h"
#include "ops/bundle/install.h"

namespace zup::cli {

namespace {

// Continue only when asked to; the warning goes to stderr either way.
class OptionAnswers final : public Questions {
 public:
  explicit OptionAnswers(bool continueOnDuplicate) : continue_(continueOnDuplicate) {}
  bool Ask(const Question& q) override {
    if (q.kind == QuestionKind::Duplicate && continue_) return true;
    Say(q.text);
    return false;
  }

 private:
  bool continue_;
};

int RunInstall(Invocation& inv) {
  const bool all = inv.isSet("all");
  if (inv.args().size() > 1) return inv.UsageError(QStringLiteral("one BUNDLE at a time."));
  if (!all && inv.args().isEmpty())
    return inv.UsageError(QStringLiteral("the BUNDLE is missing (or give --all)."));

  std::vector<BundleToInstall> bundles;
  if (all) {
    const FolderListing listing = ListPacketFolder(inv.folder(), kPacketExtension, inv.contact());
    if (listing.failure) {
      ReportFailure(*listing.failure);
      return kExitFailed;
    }
    for (const std::string& b : listing.bundleFiles) bundles.push_back({b, b});
  } else {
    const std::string given = Bytes(inv.args().first());
    bundles.push_back({given, given});
  }

  InstallOptions options;
  options.startFolder = inv.folder();
  if (inv.isSet("to")) {
    options.targetFolder = ResolvePath(Bytes(inv.value("to")), inv.folder());
    if (!IsDirectory(options.targetFolder)) {
      return Fail("the folder " + Bytes(inv.value("to")) + " does not exist.");
    }
  }
  options.checkDuplicates = !inv.isSet("no-duplicate-check");
  options.deleteAfter = !inv.isSet("keep");
  options.contact = inv.contact();

  OptionAnswers answers(inv.isSet("continue-on-duplicate"));
  Result<InstallOutcome> outcome = [&] {
    ProgressBar bar;
    return InstallBundles(bundles, options, bar.progress(), answers);
  }();
  if (!outcome) {
    ReportFailure(outcome.failure());
    return kExitFailed;
  }
  if (outcome->quit) return kExitFailed;
  for (const std::string& p : outcome->notDeleted) Say("Could not delete " + p + ".");
  return outcome->notDeleted.empty() ? kExitDone : kExitFailed;
}

}  // namespace

const CommandSpec& InstallCommand() {
  static const CommandSpec spec{
      "install",
      "BUNDLE | --all [--to DIR] [--keep] [--no-duplicate-check] [--continue-on-duplicate]",
      "Install a bundle (or every bundle of the folder) into a folder.",
      "Appends each packet of the bundle to the packet of its name in DIR (or\n"
      "creates it), with its snippets marked new after the folder's old new-marks\n"
      "were cleared. A bundle that looks installed already ends the installation\n"
      "with a warning and nothing written, unless --continue-on-duplicate. The\n"
      "bundle and its update file are deleted afterwards unless --keep.",
      {
          {{"all"}, {}, "Install every bundle of the current folder, in list order."},
          {{"to"}, "DIR", "Install into DIR (default: the current folder)."},
          {{"keep"}, {}, "Keep the bundle and its update file."},
          {{"no-duplicate-check"}, {}, "Do not look for an earlier installation."},
          {{"continue-on-duplicate"}, {}, "Install even when the bundle looks installed."},
      },
      &RunInstall};
  return spec;
}

}  // namespace zup::cli
