# End-to-end cases of the program, one call each:
#
#   cli_case(NAME [IN text | IN_FILE fixture | NO_IN_TXT | IN_TXT_IS_DIR |
#                  IN_ON_SHM text]
#                 [OLD_OUT text | OUT_TXT_IS_DIR | OUT_TXT_LINK SYMBOLIC|HARD |
#                  OUT_TXT_DANGLING target]
#                 [OUT text | OUT_UNCHANGED | NO_OUT_TXT]
#                 [ARGS arg...] [STDOUT text | STDOUT_MATCHES regex]
#                 [STDERR text] [RUN_IN folder] STATUS code)
#
# IN_FILE names a file of fixtures/ to copy to in.txt. OLD_OUT is what
# out.txt holds before the run; OUT what the program must
# have written to it (with CR LF line ends on Windows), OUT_UNCHANGED that
# it still holds OLD_OUT. OUT_TXT_LINK makes out.txt a link to in.txt, which
# must then still hold IN; IN_ON_SHM makes in.txt a symbolic link to a file
# on /dev/shm, a tmpfs, that holds text; OUT_TXT_DANGLING makes out.txt a
# symbolic link to a
# target whose folder does not exist. RUN_IN names the folder, in WORK_DIR,
# that the program runs in (run, unless given).

set(line_0 "0  0  0  0  0  0  0  0  0  0  \n")
set(line_1 "0  1  0  0  0  0  0  0  0  0  \n")
set(line_10 "1  2  1  1  1  1  1  1  1  1  \n")
set(line_11 "1  4  1  1  1  1  1  1  1  1  \n")
set(line_100 "11  21  20  20  20  20  20  20  20  20  \n")
set(bad_number "expected an unsigned decimal number, found")

# What the program is for.
cli_case(three_values IN "3\n1\n10\n100\n" OUT "${line_1}${line_10}${line_100}" STATUS 0)
cli_case(any_layout IN "3 1\r\n\t\t10\n\n\n   +100" OUT "${line_1}${line_10}${line_100}" STATUS 0)
cli_case(zero_and_repeats IN "4 0 11 11 1" OUT "${line_0}${line_11}${line_11}${line_1}" STATUS 0)
cli_case(rest_ignored IN "1 10 junk -3 99999999999999999999" OUT "${line_10}" STATUS 0)
cli_case(count_of_zero_empties_out_txt IN "0\n7\n" OLD_OUT "old contents\n" OUT "" STATUS 0)
# 1410065407 is 10^10 mod 2^32, less one: the top of the range where passes
# that take a digit as n mod (p * 10) / p, p * 10 in 32 bits, are exact.
cli_case(range_limits IN "3 1410065407 1410065408 3614311278"
  OUT "1226056394  1737167497  1327036681  1327036681  1237101997  1227035989  1227030989  1227025581  1227025580  1227025580  \n1226056397  1737167499  1327036681  1327036681  1237101999  1227035990  1227030990  1227025581  1227025581  1227025580  \n3189554347  4294967295  4290654437  3904876916  3289865637  3289554358  3203865637  3189554357  3189554348  3189554347  \n"
  STATUS 0)

# Files that cannot be opened: the fixed text on standard output, the
# system's reason on standard error and the folder where the file was
# looked for, as the system names it; a folder called one on every system.
set(directory_reason "Is a directory")
# Sets out to the folder of plain characters as a message shows it: on
# Windows by the name wine gives the Linux folders, drive Z:, with a
# backslash before an 'x' shown as an escape; its first 200 bytes and
# "..." where it is longer.
function(shown_folder folder out)
  if(CRLF)
    string(REPLACE "/" "\\" folder "Z:${folder}")
  endif()
  string(LENGTH "${folder}" length)
  set(cut "")
  if(length GREATER 200)
    string(SUBSTRING "${folder}" 0 200 folder)
    set(cut "...")
  endif()
  if(CRLF)
    string(REPLACE "\\x" "\\x5cx" folder "${folder}")
  endif()
  set(${out} "${folder}${cut}" PARENT_SCOPE)
endfunction()
shown_folder("${WORK_DIR}/run" run_folder)
cli_case(no_in_txt NO_IN_TXT OLD_OUT "keep me\n" OUT_UNCHANGED
  STDOUT "Open in.txt ERROR"
  STDERR "digit_census: in.txt: No such file or directory (in ${run_folder})\n" STATUS 1)
cli_case(in_txt_is_a_directory IN_TXT_IS_DIR NO_OUT_TXT
  STDOUT "Open in.txt ERROR"
  STDERR "digit_census: in.txt: ${directory_reason} (in ${run_folder})\n" STATUS 1)
cli_case(out_txt_cannot_be_created IN "1 1" OUT_TXT_IS_DIR
  STDOUT "Open out.txt ERROR"
  STDERR "digit_census: out.txt: ${directory_reason} (in ${run_folder})\n" STATUS 1)
# The folder by its real name, whatever characters it holds, on every
# system; characters that would steer the terminal or the direction of
# text shown as escapes (a backslash before an 'x', which CMake cannot put
# in a name, is a fault case).
string(ASCII 195 169 230 149 176 229 173 151 208 150 outside_ascii)  # U+00E9 U+6570 U+5B57 U+0416
# U+009B U+0085 U+2028 U+202E, and the bidi marks U+200E U+200F U+061C
string(ASCII 194 155 194 133 226 128 168 226 128 174 226 128 142 226 128 143 216 156 steering)
set(shown_outside_ascii "${outside_ascii}")
set(shown_steering "\\xc2\\x9b\\xc2\\x85\\xe2\\x80\\xa8\\xe2\\x80\\xae\\xe2\\x80\\x8e\\xe2\\x80\\x8f\\xd8\\x9c")
shown_folder("${WORK_DIR}/" work_folder)
foreach(folder outside_ascii steering)
  cli_case(folder_named_${folder} NO_IN_TXT NO_OUT_TXT RUN_IN "${${folder}}"
    STDOUT "Open in.txt ERROR"
    STDERR "digit_census: in.txt: No such file or directory (in ${work_folder}${shown_${folder}})\n" STATUS 1)
endforeach()
# A folder whose path is past 200 bytes is cut there: NAME's folder, in
# WORK_DIR, of `letter` repeated until its path, as it is shown ("Z:"
# before it on Windows), is `length` bytes.
string(LENGTH "${WORK_DIR}/" work_length)
function(long_folder_case name length letter)
  math(EXPR name_length "${length} - ${work_length}")
  if(CRLF)
    math(EXPR name_length "${name_length} - 2")
  endif()
  if(name_length LESS 1)
    set(name_length 1)
  endif()
  string(REPEAT "${letter}" ${name_length} folder_name)
  shown_folder("${WORK_DIR}/${folder_name}" shown)
  cli_case(${name} NO_IN_TXT NO_OUT_TXT RUN_IN "${folder_name}"
    STDOUT "Open in.txt ERROR"
    STDERR "digit_census: in.txt: No such file or directory (in ${shown})\n" STATUS 1)
endfunction()
# 225 bytes, within the 260 of a Windows path; and one byte past 200.
long_folder_case(folder_past_200_bytes_cut 225 d)
long_folder_case(folder_of_201_bytes_cut 201 e)

# A link that leads nowhere says where it points, where the system tells
# (Windows keeps it in reparse data, which the program does not read).
if(CRLF)
  set(dangling_place "in ${run_folder}")
else()
  set(dangling_place "a symbolic link to nowhere/out.txt; in ${run_folder}")
endif()
cli_case(out_txt_a_link_to_a_missing_folder IN "1 1" OUT_TXT_DANGLING nowhere/out.txt
  STDOUT "Open out.txt ERROR"
  STDERR "digit_census: out.txt: No such file or directory (${dangling_place})\n" STATUS 1)
# Opening out.txt for writing would empty in.txt before it is read.
foreach(link SYMBOLIC HARD)
  string(TOLOWER "${link}" kind)
  cli_case(out_txt_is_a_${kind}_link_to_in_txt IN "2\r\n5\r\n6\r\n" OUT_TXT_LINK ${link}
    STDOUT "Open out.txt ERROR"
    STDERR "digit_census: out.txt: is the same file as in.txt\n" STATUS 1)
endforeach()
# Windows gives no volume serial for a file on a tmpfs, the build's folder
# a serial of its own: out.txt, which the run made, might be in.txt. It is
# left there, empty, and nothing is written to either.
if(CRLF)
  cli_case(in_txt_cannot_be_told_from_out_txt IN_ON_SHM "1 5\n" OUT ""
    STDOUT "Open out.txt ERROR"
    STDERR "digit_census: out.txt: cannot be told apart from in.txt; nothing was written to either\n"
    STATUS 1)
endif()

# Arguments: help and version, the first of them winning, or a refusal;
# none of them opens a file, so out.txt keeps what it held.
# The whole usage, as each system's build writes it.
if(CRLF)
  set(synopsis_help "/? | ")
  set(help_names "-h, --help, /?  ")
  set(version_name "    --version   ")
  set(manual "README.txt, beside digit_census.exe")
else()
  set(synopsis_help "")
  set(help_names "-h, --help     ")
  set(version_name "    --version  ")
  set(manual "man digit_census (or man -l docs/digit_census.1)")
endif()
set(usage_text "Usage: digit_census [${synopsis_help}-h | --help | --version]
For each number n listed in in.txt, in the current folder, write
to out.txt, in the same folder, how many times each decimal digit
0 to 9 is used in writing every integer from 1 to n: one line of
ten counts per number.

in.txt holds a count N, then N unsigned decimal numbers from 0 to
3614311278, separated by white space. out.txt is created, or
emptied first.

  ${help_names}show this help and exit
  ${version_name}show the version and the license, and exit

Exit status:
   0  every line was written, or this help or the version shown
   1  a file could not be opened, read or written
   2  bad data in in.txt; the lines before it were written
  64  an argument it does not take

Full documentation: ${manual}
")
set(version_text "^digit_census [0-9]+\\.[0-9]+\\.[0-9]+\r?\nCopyright")
if(CRLF)
  set(try_help "Try 'digit_census /?'.\n")
else()
  set(try_help "Try 'digit_census --help'.\n")
endif()
set(takes_none "it takes none; it reads in.txt and writes out.txt in the current folder")
cli_case(help IN "1 1" ARGS --help OLD_OUT "results\n" OUT_UNCHANGED
  STDOUT "${usage_text}" STATUS 0)
cli_case(short_help ARGS -h NO_IN_TXT NO_OUT_TXT STDOUT "${usage_text}" STATUS 0)
cli_case(version IN "1 1" ARGS --version NO_OUT_TXT STDOUT_MATCHES "${version_text}" STATUS 0)
cli_case(help_after_a_file_name IN "1 1" ARGS data.txt --help --version NO_OUT_TXT
  STDOUT "${usage_text}" STATUS 0)
cli_case(version_before_help IN "1 1" ARGS --version -h NO_OUT_TXT
  STDOUT_MATCHES "${version_text}" STATUS 0)
cli_case(file_name_refused IN "1 1" ARGS data.txt OLD_OUT "results\n" OUT_UNCHANGED
  STDERR "digit_census: unexpected argument 'data.txt': ${takes_none}\n${try_help}" STATUS 64)
cli_case(first_of_two_arguments_named IN "1 1" ARGS one two NO_OUT_TXT
  STDERR "digit_census: unexpected argument 'one': ${takes_none}\n${try_help}" STATUS 64)
cli_case(double_dash_refused IN "1 1" ARGS -- NO_OUT_TXT
  STDERR "digit_census: unexpected argument '--': ${takes_none}\n${try_help}" STATUS 64)
# As GNU's tools take options: an unknown option refused where it stands,
# before the help after it; "--" ends the options, so that "--help" after
# it is another argument; help after a file name, and before an unknown
# option, still wins.
cli_case(unknown_option_before_help IN "1 1" ARGS -y --help NO_OUT_TXT
  STDERR "digit_census: unexpected argument '-y': ${takes_none}\n${try_help}" STATUS 64)
cli_case(help_after_double_dash_refused IN "1 1" ARGS -- --help NO_OUT_TXT
  STDERR "digit_census: unexpected argument '--help': ${takes_none}\n${try_help}" STATUS 64)
cli_case(help_before_an_unknown_option IN "1 1" ARGS --help -y NO_OUT_TXT
  STDOUT "${usage_text}" STATUS 0)
cli_case(unprintable_argument_escaped IN "1 1" ARGS "a\tb\\" NO_OUT_TXT
  STDERR "digit_census: unexpected argument 'a\\x09b\\\\': ${takes_none}\n${try_help}" STATUS 64)
cli_case(quote_in_argument_escaped IN "1 1" ARGS "a' 'b" NO_OUT_TXT
  STDERR "digit_census: unexpected argument 'a\\' \\'b': ${takes_none}\n${try_help}" STATUS 64)
string(REPEAT "0123456789abcdef" 4 sixty_four)
cli_case(argument_of_64_bytes_shown_whole IN "1 1" ARGS "${sixty_four}" NO_OUT_TXT
  STDERR "digit_census: unexpected argument '${sixty_four}': ${takes_none}\n${try_help}" STATUS 64)
cli_case(argument_past_64_bytes_cut IN "1 1" ARGS "${sixty_four}XYZ" NO_OUT_TXT
  STDERR "digit_census: unexpected argument '${sixty_four}...': ${takes_none}\n${try_help}" STATUS 64)
if(CRLF)
  cli_case(windows_help IN "1 1" ARGS /? NO_OUT_TXT STDOUT "${usage_text}" STATUS 0)
endif()

# Bad data: the lines before it stay, the message names its line.
cli_case(empty_in_txt IN "" OUT ""
  STDERR "digit_census: in.txt:1: the count: missing, the input ends (out.txt is left empty)\n" STATUS 2)
cli_case(count_is_a_word IN "\nthree\n1 2 3\n" OUT ""
  STDERR "digit_census: in.txt:2: the count: ${bad_number} \"three\" (out.txt is left empty)\n" STATUS 2)
cli_case(input_ends_early IN "3\n1\n10\n" OUT "${line_1}${line_10}"
  STDERR "digit_census: in.txt:3: value 3 of 3: missing, the input ends (out.txt holds the 2 lines before it)\n" STATUS 2)
cli_case(negative_value IN "3\n1\n-3\n10\n" OUT "${line_1}"
  STDERR "digit_census: in.txt:3: value 2 of 3: ${bad_number} \"-3\" (out.txt holds the line before it)\n" STATUS 2)
cli_case(lone_plus IN "2\n1 +\n" OUT "${line_1}"
  STDERR "digit_census: in.txt:2: value 2 of 2: ${bad_number} \"+\" (out.txt holds the line before it)\n" STATUS 2)
cli_case(value_beyond_32_bits IN "3\n10\n\n4294967296\n1\n" OUT "${line_10}"
  STDERR "digit_census: in.txt:4: value 2 of 3: 4294967296 is above 3614311278, the largest value taken (out.txt holds the line before it)\n" STATUS 2)
cli_case(value_of_twenty_digits IN "1 12345678901234567890" OUT ""
  STDERR "digit_census: in.txt:1: value 1 of 1: 1234567890123456... is above 3614311278, the largest value taken (out.txt is left empty)\n" STATUS 2)
cli_case(value_above_exact_range IN "2 1\r\n3614311279\r\n" OUT "${line_1}"
  STDERR "digit_census: in.txt:2: value 2 of 2: 3614311279 is above 3614311278, the largest value taken (out.txt holds the line before it)\n" STATUS 2)

# A number glued to anything but white space or a Ctrl-Z is bad data
# wherever it stands; a Ctrl-Z ends the input on every system.
cli_case(glued_count IN "0x10\n1 2\n" OUT ""
  STDERR "digit_census: in.txt:1: the count: ${bad_number} \"0x10\" (out.txt is left empty)\n" STATUS 2)
cli_case(glued_first_value IN "2\n1.5\n7\n" OUT ""
  STDERR "digit_census: in.txt:2: value 1 of 2: ${bad_number} \"1.5\" (out.txt is left empty)\n" STATUS 2)
cli_case(glued_middle_value IN "3 1 1,000 5" OUT "${line_1}"
  STDERR "digit_census: in.txt:1: value 2 of 3: ${bad_number} \"1,000\" (out.txt holds the line before it)\n" STATUS 2)
cli_case(glued_last_value IN "1\n1,000\n" OUT ""
  STDERR "digit_census: in.txt:2: value 1 of 1: ${bad_number} \"1,000\" (out.txt is left empty)\n" STATUS 2)
cli_case(glued_past_32_bits IN "2 1 4294967296abc" OUT "${line_1}"
  STDERR "digit_census: in.txt:1: value 2 of 2: ${bad_number} \"4294967296abc\" (out.txt holds the line before it)\n" STATUS 2)
cli_case(glued_nul_bytes IN_FILE number_glued_to_nul_bytes.txt OUT ""
  STDERR "digit_census: in.txt:2: value 1 of 2: ${bad_number} \"5\\x00\\x00\" (out.txt is left empty)\n" STATUS 2)
string(ASCII 26 ctrl_z)
cli_case(ctrl_z_before_the_count IN "${ctrl_z}1 1" OUT ""
  STDERR "digit_census: in.txt:1: the count: missing, the input ends at a Ctrl-Z (out.txt is left empty)\n" STATUS 2)
cli_case(ctrl_z_among_the_values IN "3 1\r\n${ctrl_z}\r\n2 3" OUT "${line_1}"
  STDERR "digit_census: in.txt:2: value 2 of 3: missing, the input ends at a Ctrl-Z (out.txt holds the line before it)\n" STATUS 2)
cli_case(ctrl_z_before_the_last_value IN "3\r\n1\r\n10\r\n${ctrl_z}" OUT "${line_1}${line_10}"
  STDERR "digit_census: in.txt:4: value 3 of 3: missing, the input ends at a Ctrl-Z (out.txt holds the 2 lines before it)\n" STATUS 2)
# A CR alone ends a line for the messages, as old Mac editors wrote them.
cli_case(cr_line_ends IN "3\r1\rx\r10\r" OUT "${line_1}"
  STDERR "digit_census: in.txt:3: value 2 of 3: ${bad_number} \"x\" (out.txt holds the line before it)\n" STATUS 2)
cli_case(ctrl_z_after_the_last_value IN "2\r\n1\r\n10\r\n${ctrl_z}" OUT "${line_1}${line_10}" STATUS 0)
# A token past the first 4,095 bytes, or past a block of 64 KiB, is quoted
# whole from a file.
string(REPEAT " " 4092 spaces_to_4095)
cli_case(excerpt_past_4095_bytes IN "1${spaces_to_4095}abcdefghijklmnopqrstuvwxyz\n" OUT ""
  STDERR "digit_census: in.txt:1: value 1 of 1: ${bad_number} \"abcdefghijklmnop...\" (out.txt is left empty)\n" STATUS 2)
string(REPEAT " " 65530 spaces_to_65536)
cli_case(excerpt_past_65536_bytes IN "2 5${spaces_to_65536}-1234567\n" OUT "0  1  1  1  1  1  0  0  0  0  \n"
  STDERR "digit_census: in.txt:1: value 2 of 2: ${bad_number} \"-1234567\" (out.txt holds the line before it)\n" STATUS 2)

# Byte order marks: UTF-8's is skipped at the start of in.txt alone;
# UTF-16 is refused at once, before the NUL of its first character.
string(ASCII 239 187 191 utf8_mark)
string(ASCII 255 254 utf16_little_endian_mark)
string(ASCII 254 255 utf16_big_endian_mark)
cli_case(utf8_byte_order_mark_skipped IN "${utf8_mark}2\n1\n10\n" OUT "${line_1}${line_10}" STATUS 0)
foreach(order little big)
  cli_case(utf16_${order}_endian_refused IN "${utf16_${order}_endian_mark}2" OUT ""
    STDERR "digit_census: in.txt:1: the file is UTF-16 text; save it as ASCII or UTF-8 (out.txt is left empty)\n" STATUS 2)
endforeach()
foreach(order little big)
  cli_case(utf32_${order}_endian_refused IN_FILE utf32_${order}_endian.txt OUT ""
    STDERR "digit_census: in.txt:1: the file is UTF-32 text; save it as ASCII or UTF-8 (out.txt is left empty)\n" STATUS 2)
endforeach()
# Without a mark, UTF-16 is known by the NUL beside its first character.
foreach(order little big)
  cli_case(utf16_${order}_endian_without_a_mark IN_FILE utf16_${order}_endian_without_a_mark.txt OUT ""
    STDERR "digit_census: in.txt:1: the file is UTF-16 text; save it as ASCII or UTF-8 (out.txt is left empty)\n" STATUS 2)
endforeach()
cli_case(byte_order_mark_not_at_the_start IN "2 1 ${utf8_mark}10" OUT "${line_1}"
  STDERR "digit_census: in.txt:1: value 2 of 2: ${bad_number} \"\\xef\\xbb\\xbf10\" (out.txt holds the line before it)\n" STATUS 2)
cli_case(huge_count_two_values IN "4294967295\n1\n10\n" OUT "${line_1}${line_10}"
  STDERR "digit_census: in.txt:3: value 3 of 4294967295: missing, the input ends (out.txt holds the 2 lines before it)\n" STATUS 2)
