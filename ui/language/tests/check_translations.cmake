# Runs lupdate over the window layer's sources into a copy of the English
# .ts file, and fails when an entry is left unfinished (a new or changed
# text without its translation) or the file was not up to date.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(copy ${WORK_DIR}/shtormal_en.ts)
file(COPY_FILE ${TS_FILE} ${copy})
execute_process(
  COMMAND ${LUPDATE} -locations none -no-obsolete -silent -I ${INCLUDE_DIR} @${SOURCES_LIST} -ts ${copy}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${result}): ${output}")
endif()
file(STRINGS ${copy} unfinished REGEX "type=\"unfinished\"")
list(LENGTH unfinished count)
if(count GREATER 0)
  file(READ ${copy} text)
  string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\"" entries "${text}")
  string(REPLACE ";" "\n" entries "${entries}")
  message(FATAL_ERROR "${count} texts have no English translation in ${TS_FILE}:\n${entries}\n"
    "Run: cmake --build <build> --target update_translations, then translate them.")
endif()
file(READ ${TS_FILE} before)
file(READ ${copy} after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "${TS_FILE} is not up to date with the sources (texts gone or moved). "
    "Run: cmake --build <build> --target update_translations")
endif()
