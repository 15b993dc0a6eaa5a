# Writes the text of FROM to TO: with MODE crlf, with Windows' line ends;
# with MODE changelog, the Debian changelog FROM as a text for Windows
# readers, each release's version, changes and date without Debian's
# fields, with Windows' line ends;
# with MODE unlink, with each Markdown link [text](target) turned into its
# text and a note after the title on where the files it names are, as
# they are not installed beside it.
file(READ "${FROM}" text)
if(MODE STREQUAL "crlf")
  string(REPLACE "\n" "\r\n" text "${text}")
elseif(MODE STREQUAL "changelog")
  # "digit-census (1.0.0) unstable; urgency=medium" and the trailer
  # " -- maintainer <address>  Wed, 23 Dec 2026 00:00:00 +0000".
  string(REGEX REPLACE "(^|\n)[a-z0-9.+-]+ \\(([^)\n]*)\\)[^\n]*" "\\1Version \\2" text "${text}")
  string(REGEX REPLACE "\n -- [^\n]*  [A-Za-z]+, ([0-9]+ [A-Za-z]+ [0-9]+) [^\n]*"
         "\n  Released on \\1." text "${text}")
  set(text "digit census: what changed in each release\n\n${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
elseif(MODE STREQUAL "unlink")
  string(REGEX REPLACE "\\[([^]\n]*)\\]\\([^)\n]*\\)" "\\1" text "${text}")
  # What the files it names are, where they are not installed beside it.
  string(REGEX REPLACE "^(# [^\n]*\n)" "\\1
This README is that of the sources, installed with the program. The
files of the sources it names (examples/, docs/, the tests) are in the
source package and the repository, not here; installed, the manual page
is `man digit_census`, and the license is LICENSE beside this file (in
`copyright` in the .deb).
" text "${text}")
else()
  message(FATAL_ERROR "MODE must be crlf, changelog or unlink")
endif()
file(WRITE "${TO}" "${text}")
