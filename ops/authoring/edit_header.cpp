#include "ops/authoring/edit_header.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/files.h"
#include "core/packet_writer.h"
#include "core/records.h"
#include "ops/authoring/authoring_common.h"

namespace zup::authoring {

namespace {

// A file opened for writing in place, closed on every path.
class InPlaceFile {
 public:
  ~InPlaceFile() {
    if (f_) std::fclose(f_);
  }
  Status Open(const std::string& path) {
    path_ = path;
    if (!FileExists(path)) return Fail(ENOENT, "open");
    f_ = std::fopen(path.c_str(), "r+b");
    if (!f_) return Fail(errno, "open");
    return Ok();
  }
  Status WriteAt(std::uint64_t position, std::string_view bytes) {
    if (std::fseek(f_, static_cast<long>(position), SEEK_SET) != 0) return Fail(errno, "seek");
    if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size()) return Fail(errno, "write");
    return Ok();
  }
  Status Close() {
    std::FILE* f = f_;
    f_ = nullptr;
    if (std::fflush(f) != 0) {
      const int err = errno;
      std::fclose(f);
      return Fail(err, "write");
    }
    if (std::fclose(f) != 0) return Fail(errno, "close");
    return Ok();
  }

 private:
  Status Fail(int err, const char* what) const {
    return Failure{MessageKind::Error, FileErrorText(path_, err),
                   std::string(what) + " " + path_ + ": " + std::strerror(err)};
  }
  std::string path_;
  std::FILE* f_ = nullptr;
};

}  // namespace

Status EditHeader(const EditRequest& request) {
  const HeaderTexts& t = request.texts;
  const std::pair<const char*, const std::string*> fields[] = {{"The author", &t.author},
                                                               {"The subject", &t.subject},
                                                               {"The origin", &t.origin},
                                                               {"The date", &t.date},
                                                               {"Code of", &t.codeOf}};
  for (const auto& [label, text] : fields)
    if (auto refused = RefuseUnstorableText(label, *text)) return *refused;

  const std::string packetPath = ResolvePath(request.packet, request.folder);
  RecoverPacketReplacement(packetPath);
  const std::string indexPath = ResolvePath(IndexPathOf(packetPath), "");
  const auto packetSize = FileSize(packetPath);
  const auto indexSize = FileSize(indexPath);
  const std::uint64_t k = request.indexNo;
  const auto entryWidth = static_cast<std::uint64_t>(index_entry::kSize);
  if (request.headerPos < 0 || !packetSize || !indexSize || k == 0 ||
      static_cast<std::uint64_t>(request.headerPos) + header::kSize > *packetSize ||
      k * entryWidth > *indexSize)
    return Failure{MessageKind::Error, std::string(kFileErrorHalted),
                   "header at " + std::to_string(request.headerPos) + " of " + packetPath +
                       ", entry " + std::to_string(k) + " of " + indexPath};

  std::string head = BlankRecord(header::kSize);
  PutField(head, header::Author, t.author);
  PutField(head, header::Subject, t.subject);
  PutField(head, header::Origin, t.origin);
  PutField(head, header::Date, t.date);
  PutField(head, header::CodeOf, t.codeOf);
  std::string entry = BlankRecord(index_entry::kSize);
  if (Status s = PutNumberField(entry, index_entry::HeaderPos,
                                       static_cast<std::uint64_t>(request.headerPos) + 1);
      !s)
    return s;
  PutField(entry, index_entry::Subject, t.subject);
  PutField(entry, index_entry::Author, t.author);

  InPlaceFile zup, idx;
  if (Status s = zup.Open(packetPath); !s) return s;
  if (Status s = idx.Open(indexPath); !s) return s;
  const std::uint64_t at = (k - 1) * entryWidth;
  const auto posField = index_entry::HeaderPos;
  const auto textFrom = static_cast<std::size_t>(index_entry::Subject.offset());
  if (Status s = zup.WriteAt(static_cast<std::uint64_t>(request.headerPos),
                             std::string_view(head).substr(0, header::LineCount.offset()));
      !s)
    return s;
  if (Status s =
          idx.WriteAt(at + static_cast<std::uint64_t>(posField.offset()),
                      std::string_view(entry).substr(static_cast<std::size_t>(posField.offset()),
                                                     static_cast<std::size_t>(posField.width)));
      !s)
    return s;
  if (Status s = idx.WriteAt(at + textFrom, std::string_view(entry).substr(textFrom)); !s) return s;
  if (Status s = zup.Close(); !s) return s;
  return idx.Close();
}

Result<StoredHeader> ReadStoredHeader(const std::string& folder, const std::string& packet,
                                      std::uint64_t indexNo, const std::string& contact) {
  Result<OpenedPacket> opened = OpenPacketForRewrite(folder, packet, kFileErrorHalted);
  if (!opened) return opened.failure();
  OpenedPacket& p = opened.value();
  if (indexNo == 0 || indexNo > p.entries)
    return Failure{MessageKind::Plain,
                   "There is no snippet " + std::to_string(indexNo) + "; the packet holds " +
                       std::to_string(p.entries) + ".",
                   p.indexPath};
  Result<std::string> entry = ReadEntry(p, indexNo);
  if (!entry) return entry.failure();
  Result<std::int64_t> pos = EntryHeaderPos(*entry, indexNo, p.indexPath, contact);
  if (!pos) return pos.failure();
  Result<std::string_view> head =
      p.packet->View(static_cast<std::uint64_t>(*pos - 1), static_cast<std::size_t>(header::kSize));
  if (!head) return head.failure();
  if (head->size() != static_cast<std::size_t>(header::kSize))
    return Failure{MessageKind::Error, "Read beyond end of file " + p.packetPath,
                   "header of entry " + std::to_string(indexNo) + " at " + std::to_string(*pos) +
                       " of " + p.packetPath};
  StoredHeader out;
  out.headerPos = *pos - 1;
  out.texts.author = std::string(GetField(*head, header::Author));
  out.texts.subject = std::string(GetField(*head, header::Subject));
  out.texts.origin = std::string(GetField(*head, header::Origin));
  out.texts.date = std::string(GetField(*head, header::Date));
  out.texts.codeOf = std::string(GetField(*head, header::CodeOf));
  out.lineCount = std::string(GetField(*head, header::LineCount));
  return out;
}

}  // namespace zup::authoring
