# Runs the demo with arguments it must refuse, before it scans the scene: nothing on the standard output, no picture
# written, one line of error matching EXPECTED and exit status STATUS. Status 2 is for invalid arguments, whose error
# the usage follows, under the name the demo was started by; status 1 for a picture that cannot be written.
#   cmake -DPICK=path/to/pick "-DARGS=--boxes 0" "-DEXPECTED=takes a whole number" -DSTATUS=2 -DDIR=empty/folder \
#         -P refuses.cmake
separate_arguments(args UNIX_COMMAND "${ARGS}")
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${PICK} ${args} WORKING_DIRECTORY ${DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${err}" "\n" first_end)
if(first_end GREATER -1)
  string(SUBSTRING "${err}" 0 ${first_end} error_line)
  math(EXPR rest_start "${first_end} + 1")
  string(SUBSTRING "${err}" ${rest_start} -1 rest)
else()
  set(error_line "${err}")
  set(rest "")
endif()
if(STATUS EQUAL 2)
  string(FIND "${rest}" "usage: ${PICK} [--boxes N]" usage_at)
else()
  set(usage_at 0)
  if(NOT rest STREQUAL "")
    set(usage_at -1)
  endif()
endif()
string(FIND "${error_line}" "${EXPECTED}" expected_at)
if(NOT status EQUAL STATUS OR NOT out STREQUAL "" OR NOT error_line MATCHES "^pick: " OR expected_at EQUAL -1
   OR NOT usage_at EQUAL 0)
  message(FATAL_ERROR "pick ${ARGS}: exit status ${status}, standard output '${out}', standard error '${err}'")
endif()
file(GLOB written ${DIR}/*.svg)
if(written)
  message(FATAL_ERROR "pick ${ARGS} wrote a picture: ${written}")
endif()
