# Writes the text of FROM to TO: with MODE crlf, with Windows' line ends;
# with MODE unlink, with each Markdown link [text](target) turned into its
# text and a note after the title on where the files it names are, as
# they are not installed beside it.
file(READ "${FROM}" text)
if(MODE STREQUAL "crlf")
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
  message(FATAL_ERROR "MODE must be crlf or unlink")
endif()
file(WRITE "${TO}" "${text}")
