# Plays one kept trace session through a build's trace tool and compares it
# byte for byte with what it must give:
#   cmake -DTRACE=TOOL [-DEMULATOR=RUNNER] -DCASE=DIR/NAME -DWORK=FOLDER [-DRECORDS=ON] -P check_trace.cmake
# NAME.args holds the arguments and NAME.in the input; the trace must be
# NAME.out, with nothing on standard error and exit status 0.  With RECORDS
# the session runs against a records folder with a Russian name that holds
# NAME.before.qrx as Rec.qrx (or nothing), and the folder must then hold
# exactly Rec.qrx with the bytes of NAME.after.qrx.  EMULATOR runs a program
# built for another system (Wine for the Windows build).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${CASE}.args arguments)
separate_arguments(arguments UNIX_COMMAND "${arguments}")
if(RECORDS)
  set(folder ${WORK}/Таблица)
  file(MAKE_DIRECTORY ${folder})
  if(EXISTS ${CASE}.before.qrx)
    file(COPY_FILE ${CASE}.before.qrx ${folder}/Rec.qrx)
  endif()
  list(APPEND arguments --records-dir ${folder})
endif()

execute_process(COMMAND ${EMULATOR} ${TRACE} ${arguments}
  INPUT_FILE ${CASE}.in OUTPUT_FILE ${WORK}/out ERROR_FILE ${WORK}/err RESULT_VARIABLE status)
file(READ ${WORK}/err errors)

set(problems "")
if(NOT status STREQUAL "0")
  string(APPEND problems "exit status ${status}\n")
endif()
if(NOT errors STREQUAL "")
  string(APPEND problems "standard error: ${errors}\n")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${CASE}.out ${WORK}/out RESULT_VARIABLE differs)
if(differs)
  execute_process(COMMAND diff ${CASE}.out ${WORK}/out OUTPUT_VARIABLE difference)
  string(SUBSTRING "${difference}" 0 2000 difference)
  string(APPEND problems "the trace differs from ${CASE}.out (< expected, > got):\n${difference}\n")
endif()
if(RECORDS)
  file(GLOB left RELATIVE ${folder} ${folder}/* ${folder}/.*)
  if(NOT left STREQUAL "Rec.qrx")
    string(APPEND problems "the records folder holds: ${left}\n")
  elseif(NOT EXISTS ${CASE}.after.qrx)
    string(APPEND problems "no ${CASE}.after.qrx to compare Rec.qrx with\n")
  else()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${CASE}.after.qrx ${folder}/Rec.qrx RESULT_VARIABLE differs)
    if(differs)
      string(APPEND problems "Rec.qrx differs from ${CASE}.after.qrx\n")
    endif()
  endif()
endif()
if(problems)
  message(FATAL_ERROR "${problems}(the session's files are in ${WORK})")
endif()
file(REMOVE_RECURSE ${WORK})
