# Fails when FILE is missing or larger than LIMIT bytes; prints its size either way.
#   cmake -DFILE=bin/wlanutil.exe -DLIMIT=614400 -P CheckSize.cmake
if(NOT EXISTS "${FILE}")
  message(FATAL_ERROR "${FILE} does not exist")
endif()
file(SIZE "${FILE}" size)
if(size GREATER LIMIT)
  math(EXPR over "${size} - ${LIMIT}")
  message(FATAL_ERROR "${FILE} has ${size} bytes, ${over} more than its limit of ${LIMIT}: "
    "see what grew with a link map (README, \"The executable's size\")")
endif()
message(STATUS "${FILE}: ${size} bytes, limit ${LIMIT}")
