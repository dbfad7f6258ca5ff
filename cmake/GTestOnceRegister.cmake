# Read by CTest at start-up (see GTestOnce.cmake): lists the cases of one GoogleTest binary and
# registers the run and one test per case. The WLANUTIL_GTEST_ONCE_* variables are set by the
# generated file that includes this one.
set(_dir "${WLANUTIL_GTEST_ONCE_WORKDIR}")
set(_run "${WLANUTIL_GTEST_ONCE_TARGET}.run")
set(_fixture "${WLANUTIL_GTEST_ONCE_TARGET}_report")
set(_cases_file "${_dir}/cases.txt")
set(_report "${_dir}/report.json")
file(MAKE_DIRECTORY "${_dir}")

# A test that fails with a message, standing in for a binary whose cases cannot be listed.
function(_gtest_once_broken why)
  add_test("${_run}" "${WLANUTIL_GTEST_ONCE_CMAKE}" -E echo "${WLANUTIL_GTEST_ONCE_TARGET}: ${why}")
  set_tests_properties("${_run}" PROPERTIES WILL_FAIL TRUE)
endfunction()

if(NOT EXISTS "${WLANUTIL_GTEST_ONCE_EXE}")
  _gtest_once_broken("not built (${WLANUTIL_GTEST_ONCE_EXE})")
  return()
endif()

# The list is kept until the binary changes: listing costs a process start like any run.
if(NOT EXISTS "${_cases_file}" OR "${WLANUTIL_GTEST_ONCE_EXE}" IS_NEWER_THAN "${_cases_file}")
  execute_process(
    COMMAND ${WLANUTIL_GTEST_ONCE_EMULATOR} "${WLANUTIL_GTEST_ONCE_EXE}" --gtest_list_tests
    WORKING_DIRECTORY "${_dir}"
    OUTPUT_VARIABLE _listing ERROR_VARIABLE _errors RESULT_VARIABLE _rc TIMEOUT 300)
  if(NOT _rc EQUAL 0)
    string(REPLACE "\n" " " _errors "${_errors}")
    _gtest_once_broken("listing its cases failed (${_rc}): ${_errors}")
    return()
  endif()
  # "Suite." on a line of its own, then "  Case" lines; parameterised ones carry a comment
  # ("  Case/0  # GetParam() = 3"). Wine ends console lines with CR LF.
  string(REPLACE "\r" "" _listing "${_listing}")
  string(REPLACE ";" "," _listing "${_listing}")
  string(REPLACE "\n" ";" _lines "${_listing}")
  set(_names "")
  set(_suite "")
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE "  +#.*$" "" _line "${_line}")
    if(_line MATCHES "^([^ ].*)\\.$")
      set(_suite "${CMAKE_MATCH_1}")
    elseif(_line MATCHES "^  +([^ ]+)$" AND NOT _suite STREQUAL "")
      list(APPEND _names "${_suite}.${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(NOT _names)
    _gtest_once_broken("no cases listed")
    return()
  endif()
  list(JOIN _names "\n" _text)
  file(WRITE "${_cases_file}" "${_text}\n")
endif()
file(STRINGS "${_cases_file}" _names)

set(_desktop "")
if(WLANUTIL_GTEST_ONCE_DESKTOP)
  set(_desktop --desktop "${WLANUTIL_GTEST_ONCE_DESKTOP}")
endif()
add_test("${_run}" "${WLANUTIL_GTEST_ONCE_BASH}" "${WLANUTIL_GTEST_ONCE_SCRIPTS}/GTestOnceRun.sh"
  "${_dir}" ${_desktop} ${WLANUTIL_GTEST_ONCE_EMULATOR} "${WLANUTIL_GTEST_ONCE_EXE}")
set_tests_properties("${_run}" PROPERTIES
  FIXTURES_SETUP "${_fixture}" TIMEOUT "${WLANUTIL_GTEST_ONCE_TIMEOUT}")
if(WLANUTIL_GTEST_ONCE_LOCK)
  set_tests_properties("${_run}" PROPERTIES RESOURCE_LOCK "${WLANUTIL_GTEST_ONCE_LOCK}")
endif()

foreach(_name IN LISTS _names)
  # Suite names hold no dot; case names may hold a slash and a number (parameterised).
  string(FIND "${_name}" "." _dot)
  string(SUBSTRING "${_name}" 0 ${_dot} _suite)
  math(EXPR _after "${_dot} + 1")
  string(SUBSTRING "${_name}" ${_after} -1 _case)
  add_test("${_name}" "${WLANUTIL_GTEST_ONCE_CMAKE}"
    "-DREPORT=${_report}" "-DSUITE=${_suite}" "-DCASE=${_case}" "-DRUN=${_run}"
    -P "${WLANUTIL_GTEST_ONCE_SCRIPTS}/GTestOnceCase.cmake")
  set_tests_properties("${_name}" PROPERTIES
    FIXTURES_REQUIRED "${_fixture}" SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]" TIMEOUT 60)
endforeach()
