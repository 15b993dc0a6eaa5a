# Writes the text of FROM to TO: with MODE crlf, with Windows' line ends;
# with MODE unlink, with each Markdown link [text](target) turned into its
# text, as the files it names are not installed beside it.
file(READ "${FROM}" text)
if(MODE STREQUAL "crlf")
  string(REPLACE "\n" "\r\n" text "${text}")
elseif(MODE STREQUAL "unlink")
  string(REGEX REPLACE "\\[([^]\n]*)\\]\\([^)\n]*\\)" "\\1" text "${text}")
else()
  message(FATAL_ERROR "MODE must be crlf or unlink")
endif()
file(WRITE "${TO}" "${text}")
