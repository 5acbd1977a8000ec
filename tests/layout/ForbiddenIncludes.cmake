# Fails when a source under FOLDER names a header of the folder FORBIDDEN ("engine/..."), so a
# lower layer never comes to depend on the one above it.
#   cmake -DFOLDER=<dir> -DFORBIDDEN=<folder name> -P ForbiddenIncludes.cmake
file(GLOB_RECURSE sources "${FOLDER}/*.h" "${FOLDER}/*.cpp")
set(offenders)
foreach(source IN LISTS sources)
  file(STRINGS "${source}" hits REGEX "\"${FORBIDDEN}/")
  foreach(hit IN LISTS hits)
    list(APPEND offenders "${source}: ${hit}")
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " listed)
  message(FATAL_ERROR "${FOLDER} must not include ${FORBIDDEN}/:\n  ${listed}")
endif()
