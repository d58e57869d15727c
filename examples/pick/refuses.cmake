# Runs the demo with invalid arguments: it must exit with status 2 after one line of error and the usage, printing
# nothing else and writing no picture.
#   cmake -DPICK=path/to/pick "-DARGS=--boxes 0" "-DEXPECTED=takes a whole number" -DDIR=empty/folder -P refuses.cmake
separate_arguments(args UNIX_COMMAND "${ARGS}")
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${PICK} ${args} WORKING_DIRECTORY ${DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCH "^pick: [^\n]*\nusage: pick " head "${err}")
if(NOT status EQUAL 2 OR NOT head OR NOT out STREQUAL "" OR NOT err MATCHES "^pick: [^\n]*${EXPECTED}")
  message(FATAL_ERROR "pick ${ARGS}: exit status ${status}, standard output '${out}', standard error '${err}'")
endif()
if(EXISTS ${DIR}/pick.svg)
  message(FATAL_ERROR "pick ${ARGS} wrote a picture")
endif()
