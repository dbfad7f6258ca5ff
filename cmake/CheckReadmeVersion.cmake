# cmake -DREADME=<README.md> -DVERSION=<project version> -P CheckReadmeVersion.cmake
# The README names the program's version; project(VERSION) in CMakeLists.txt is where it is set.
# Fails, saying what to change, when the two differ.
file(STRINGS "${README}" lines REGEX "^Version [0-9]")
if(NOT lines)
  message(FATAL_ERROR "${README}: no line 'Version ${VERSION}' found")
endif()
list(GET lines 0 line)
string(REGEX MATCH "^Version ([0-9]+(\\.[0-9]+)*)" _ "${line}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "${README} says version ${CMAKE_MATCH_1}, but project(VERSION) in "
    "CMakeLists.txt says ${VERSION}: change the README's 'Version' line to ${VERSION}")
endif()
message(STATUS "README version ${CMAKE_MATCH_1} matches project(VERSION)")
