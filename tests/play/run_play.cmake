# Runs one play script in a fresh data folder. A file SCRIPT.save next to the
# script, if present, is copied in as saveData.dat first (a prepared record).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data ${WORK}/shots)
string(REGEX REPLACE "\\.play$" ".save" SAVE ${SCRIPT})
if(EXISTS ${SAVE})
  file(COPY_FILE ${SAVE} ${WORK}/data/saveData.dat)
endif()
execute_process(COMMAND ${RARORU} --headless --script ${SCRIPT} --data-dir ${WORK}/data
                        --shots ${WORK}/shots --seed 1
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "play script failed (exit ${rc})")
endif()
