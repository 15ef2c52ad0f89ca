// zup_man: writes the manual page of zup from its own help texts, so the page
// says what `zup --help` and `zup COMMAND --help` say and cannot drift from
// them.
//   zup_man ZUP-PROGRAM VERSION OUT-FILE
// The general help gives the synopsis, the description, the commands and the
// common options; each command's help gives its section. Option rows ("  LABEL
// two or more blanks TEXT") become tagged paragraphs.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#define popen _popen
#define pclose _pclose
#endif

namespace {

bool Capture(const std::string& command, std::string& out) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  return pclose(pipe) == 0;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Text for roff: backslashes and dashes escaped, a leading dot or quote
// guarded so that it is not read as a request.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

// "  LABEL  TEXT": the label and the text of an option or command row.
bool SplitRow(const std::string& line, std::string& label, std::string& text) {
  if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ') return false;
  const size_t gap = line.find("  ", 2);
  if (gap == std::string::npos) return false;
  const size_t start = line.find_first_not_of(' ', gap);
  if (start == std::string::npos) return false;
  label = line.substr(2, gap - 2);
  text = line.substr(start);
  return true;
}

std::string Shell(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

const std::string kExitStatus = "Exit status:";

// The sections that no help text holds.
const char* const kClosingSections = R"(.SH "JSON OUTPUT"
With \fB\-\-json\fR, \fBfolder\fR, \fBtotals\fR, \fBlist\fR, \fBsearch\fR and \fBcheck\fR
write JSON Lines: one object a line, numbers as numbers, switches as
\fBtrue\fR or \fBfalse\fR, texts of packets decoded by the \fB\-\-charset\fR table.
.TP
.B folder
\fBkind\fR (parent, folder, bundle or packet), \fBname\fR, \fBdescription\fR.
.TP
.B totals
\fBsnippets\fR, \fBpackets\fR.
.TP
.B list
\fBnumber\fR (the snippet's number in its packet; with \fB\-\-hits\fR also \fBhit\fR,
the hit's number in the file), \fBpacket\fR, \fBsubject\fR, \fBauthor\fR, \fBlines\fR,
\fBorigin\fR, \fBdate\fR, \fBcode\fR, \fBextract\fR, \fBpostit\fR, \fBspecial\fR,
\fBnew\fR, \fBqb\fR, \fBqbasic\fR, \fBpb\fR, \fBposition\fR (of the header, counted from 1).
.TP
.B search
\fBpacket\fR, \fBnumber\fR (null when the index no longer holds the hit), \fBposition\fR,
\fBlines\fR, \fBpostit\fR, \fBsubject\fR, \fBauthor\fR.
.TP
.B check
\fBpacket\fR, \fBdefect\fR.
.SH ENVIRONMENT
.TP
.B SOURCE_DATE_EPOCH
Seconds since 1970; \fBzup html\fR dates its page by this day (UTC), so that
the page can be reproduced.
.TP
.B XDG_CONFIG_HOME
The settings, shared with the window, are read from
\fI$XDG_CONFIG_HOME/zup95/zup95.conf\fR (default \fI~/.config\fR): \fBContact\fR, the
address named in messages, and \fBAuthorCredit\fR, the catalogue's credit.
.TP
.B COLUMNS
The width a table is fitted to on a terminal, where the terminal's own is not
to be used.
.SH FILES
.TP
.I NAME.ZUP\fR, \fPNAME.IDX
A packet and its index, found without regard to the case of their names.
.TP
.I NAME.CDE\fR, \fPNAME.UPD
A bundle and its update file, written by \fBzup bundle\fR, read by \fBzup install\fR.
.TP
.I preview.html
The catalogue written by \fBzup html\fR.
.TP
.I ~/.config/zup95/zup95.conf
The settings.
.SH EXAMPLES
.nf
zup folder
zup list GRAPHICS.ZUP \-\-sort subject
zup show MISC.ZUP 3 \-o ROMAN.BAS
zup search \-\-subject mouse \-\-code QB \-o hits
zup list \-\-hits hits
zup list ALGOR.ZUP \-\-json | python3 \-m json.tool \-\-json\-lines
zup \-C MORE check
zup bundle NEWS ALGOR MISC
zup install NEWS.CDE \-\-to MORE \-\-keep
.fi
.SH "SEE ALSO"
.BR zupreader (1)
)";

// The body of a help text after its usage line: paragraphs, headings
// ("Options:") as HEADING, rows as tagged paragraphs.
void WriteBody(std::ostream& out, const std::vector<std::string>& lines, size_t from,
               const std::string& heading) {
  bool inParagraph = false;
  for (size_t i = from; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::string label, text;
    if (line.empty()) {
      inParagraph = false;
    } else if (line.back() == ':' && line[0] != ' ') {
      std::string title = line.substr(0, line.size() - 1);
      if (heading == ".SH")
        for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      out << heading << " \"" << Escape(title) << "\"\n";
      inParagraph = false;
    } else if (heading == ".SH" && line.compare(0, kExitStatus.size(), kExitStatus) == 0) {
      // "Exit status: ..." opens the page's own section.
      out << ".SH \"EXIT STATUS\"\n"
          << Escape(line.substr(line.find_first_not_of(' ', kExitStatus.size()))) << '\n';
      inParagraph = true;
    } else if (SplitRow(line, label, text)) {
      out << ".TP\n.B " << Escape(label) << '\n' << Escape(text) << '\n';
      inParagraph = false;
    } else {
      if (!inParagraph) out << ".PP\n";
      out << Escape(line) << '\n';
      inParagraph = true;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: zup_man ZUP-PROGRAM VERSION OUT-FILE\n";
    return 2;
  }
  const std::string zup = Shell(argv[1]);
  std::string general;
  if (!Capture(zup + " --help", general)) {
    std::cerr << "zup_man: " << argv[1] << " --help failed\n";
    return 1;
  }
  const std::vector<std::string> lines = Lines(general);
  const std::string usagePrefix = "Usage: zup ";
  if (lines.empty() || lines[0].compare(0, usagePrefix.size(), usagePrefix) != 0) {
    std::cerr << "zup_man: unexpected help text\n";
    return 1;
  }

  // The command names: the rows under "Commands:".
  std::vector<std::string> commands;
  size_t commandsAt = 0, optionsAt = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "Commands:") commandsAt = i;
    if (lines[i] == "Options:") optionsAt = i;
  }
  for (size_t i = commandsAt + 1; commandsAt && i < lines.size() && !lines[i].empty(); ++i) {
    std::string label, text;
    if (SplitRow(lines[i], label, text)) commands.push_back(label);
  }

  std::ostringstream page;
  page << ".TH ZUP 1 \"\" \"zup " << Escape(argv[2]) << "\" \"User Commands\"\n"
       << ".SH NAME\nzup \\- read and manage ZUP packets of BASIC snippets\n"
       << ".SH SYNOPSIS\n.B zup\n"
       << Escape(lines[0].substr(usagePrefix.size())) << '\n'
       << ".SH DESCRIPTION\n";
  // The description: what comes before "Commands:"; the commands and the
  // common options after it.
  std::vector<std::string> description(lines.begin() + 1,
                                       lines.begin() + (commandsAt ? commandsAt : optionsAt));
  WriteBody(page, description, 0, ".SH");
  std::vector<std::string> rest(lines.begin() + (commandsAt ? commandsAt : optionsAt), lines.end());
  WriteBody(page, rest, 0, ".SH");

  page << ".SH \"COMMAND DETAILS\"\n";
  for (const std::string& name : commands) {
    std::string help;
    if (!Capture(zup + " " + Shell(name) + " --help", help)) {
      std::cerr << "zup_man: " << argv[1] << " " << name << " --help failed\n";
      return 1;
    }
    const std::vector<std::string> own = Lines(help);
    if (own.empty() || own[0].compare(0, usagePrefix.size(), usagePrefix) != 0) {
      std::cerr << "zup_man: unexpected help text of " << name << "\n";
      return 1;
    }
    page << ".SS \"" << Escape(own[0].substr(usagePrefix.size() - 4)) << "\"\n";
    WriteBody(page, own, 1, ".PP\n.B");
  }

  page << kClosingSections;

  std::ofstream file(argv[3], std::ios::binary);
  file << page.str();
  file.close();
  if (!file) {
    std::cerr << "zup_man: cannot write " << argv[3] << "\n";
    return 1;
  }
  return 0;
}
