# One process per GoogleTest binary, one CTest test per case.
#
# Under Wine, and more so under qemu user emulation, starting a process costs seconds, so
# running a test binary once per case (what gtest_discover_tests registers) spends most of the
# time on start-up. wlanutil_gtest_once(TARGET) registers instead:
#   TARGET.run    runs the binary once with a JSON report (a CTest fixture set-up;
#                 GTestOnceRun.sh);
#   Suite.Case    one test per case, named as gtest_discover_tests names them, which reads that
#                 case's result and failure messages from the report: it passes, fails or is
#                 skipped as the case did, and fails when the run ended before reporting it.
# The case list is read at CTest start-up with --gtest_list_tests (one process, and only when
# the binary changed since the last listing).
#
# Options: LOCK name (a RESOURCE_LOCK for the run, such as the display it shares), TIMEOUT
# seconds for the run (default 600), DESKTOP target (a program run under the same emulator
# before the binary, which prints "ready" once Wine's desktop is and holds it until its
# standard input ends; see tests/win32/desktop/HoldDesktop.cpp). WLANUTIL_GTEST_FILTER in the
# environment of ctest narrows the run to a --gtest_filter, so that one case can be run alone:
#   WLANUTIL_GTEST_FILTER=SimDllTest.LoadsAndAnswers ctest -R '^SimDllTest.LoadsAndAnswers$'
set(WLANUTIL_GTEST_ONCE_DIR ${CMAKE_CURRENT_LIST_DIR})
find_program(WLANUTIL_GTEST_ONCE_BASH bash REQUIRED)

function(wlanutil_gtest_once target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LOCK;TIMEOUT;DESKTOP" "")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 600)
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}.gtest-once)
  set(include_file ${dir}/include.cmake)
  set(desktop "")
  if(arg_DESKTOP)
    set(desktop "$<TARGET_FILE:${arg_DESKTOP}>")
  endif()
  # Generated so that the binary's path is known; read by CTest when it starts.
  file(GENERATE OUTPUT ${include_file} CONTENT "\
set(WLANUTIL_GTEST_ONCE_TARGET \"${target}\")
set(WLANUTIL_GTEST_ONCE_EXE \"$<TARGET_FILE:${target}>\")
set(WLANUTIL_GTEST_ONCE_EMULATOR \"${CMAKE_CROSSCOMPILING_EMULATOR}\")
set(WLANUTIL_GTEST_ONCE_WORKDIR \"${dir}\")
set(WLANUTIL_GTEST_ONCE_LOCK \"${arg_LOCK}\")
set(WLANUTIL_GTEST_ONCE_DESKTOP \"${desktop}\")
set(WLANUTIL_GTEST_ONCE_TIMEOUT \"${arg_TIMEOUT}\")
set(WLANUTIL_GTEST_ONCE_CMAKE \"${CMAKE_COMMAND}\")
set(WLANUTIL_GTEST_ONCE_BASH \"${WLANUTIL_GTEST_ONCE_BASH}\")
set(WLANUTIL_GTEST_ONCE_SCRIPTS \"${WLANUTIL_GTEST_ONCE_DIR}\")
include(\"${WLANUTIL_GTEST_ONCE_DIR}/GTestOnceRegister.cmake\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
