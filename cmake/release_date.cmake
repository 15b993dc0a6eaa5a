# The release as the changelog tells it: its version, checked against the
# project's and the man page's, and its date, which the man page must
# carry too and which dates the packages where SOURCE_DATE_EPOCH is unset.

# Days from 1970-01-01 to the date Y-M-D of the Gregorian calendar.
function(digit_census_days_from_civil y m d out)
  if(m LESS_EQUAL 2)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR era "${y} / 400")
  math(EXPR yoe "${y} - ${era} * 400")
  if(m GREATER 2)
    math(EXPR mp "${m} - 3")
  else()
    math(EXPR mp "${m} + 9")
  endif()
  math(EXPR doy "(153 * ${mp} + 2) / 5 + ${d} - 1")
  math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
  math(EXPR days "${era} * 146097 + ${doe} - 719468")
  set(${out} ${days} PARENT_SCOPE)
endfunction()

# Stops the configuration unless the changelog's newest entry and the man
# page's title line both carry version, and the man page the changelog's
# date; sets epoch_var to that date and time in seconds since 1970.
function(digit_census_check_release changelog manual version epoch_var)
  # An edit of either runs the configuration, and so the check, again at
  # the next build.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}" "${manual}")
  file(STRINGS "${changelog}" entries REGEX "^digit-census \\(")
  list(GET entries 0 newest)
  string(REGEX REPLACE "^digit-census \\(([^)]+)\\).*" "\\1" logged "${newest}")
  if(NOT logged STREQUAL version)
    message(FATAL_ERROR "docs/changelog's newest entry is ${logged}, the project ${version}")
  endif()
  file(STRINGS "${changelog}" trailers REGEX "^ -- ")
  list(GET trailers 0 trailer)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  if(NOT trailer MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ([0-9]+):([0-9]+):([0-9]+) ([-+])([0-9][0-9])([0-9][0-9])$")
    message(FATAL_ERROR "docs/changelog: no date in [${trailer}]")
  endif()
  set(day ${CMAKE_MATCH_1})
  list(FIND months ${CMAKE_MATCH_2} month)
  math(EXPR month "${month} + 1")
  set(year ${CMAKE_MATCH_3})
  math(EXPR offset "${CMAKE_MATCH_8} * 3600 + ${CMAKE_MATCH_9} * 60")
  if(CMAKE_MATCH_7 STREQUAL "-")
    math(EXPR offset "-${offset}")
  endif()
  digit_census_days_from_civil(${year} ${month} ${day} days)
  math(EXPR epoch "${days} * 86400 + ${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6} - ${offset}")

  file(STRINGS "${manual}" title REGEX "^\\.TH ")
  math(EXPR month_digits "100 + ${month}")
  math(EXPR day_digits "100 + ${day}")
  string(SUBSTRING ${month_digits} 1 2 mm)
  string(SUBSTRING ${day_digits} 1 2 dd)
  set(expected ".TH DIGIT_CENSUS 1 ${year}-${mm}-${dd} \"digit_census ${version}\" \"User Commands\"")
  if(NOT title STREQUAL expected)
    message(FATAL_ERROR "docs/digit_census.1 has [${title}], the changelog and the project say [${expected}]")
  endif()
  set(${epoch_var} ${epoch} PARENT_SCOPE)
endfunction()
