# The real program meets a switch it does not know: exit code 2, the refusal printed, and every
# file of the tree still there. Run with -DPROGRAM=<program> (on Windows the wine runner's words
# first, joined by "|") and -DTREE=<a folder of its own>, given relative so wine reads it as typed.
string(REPLACE "|" ";" program "${PROGRAM}")
file(REMOVE_RECURSE "${TREE}")
file(WRITE "${TREE}/keep.txt" "x")
file(WRITE "${TREE}/sub/keep.txt" "x")
execute_process(COMMAND ${program} /path "${TREE}" /r --dry-run
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 2)
  message(FATAL_ERROR "exit code ${code}, not 2: ${out}${err}")
endif()
if(NOT out MATCHES "Error: Unknown Switch \"--dry-run\"")
  message(FATAL_ERROR "no refusal printed: ${out}${err}")
endif()
if(NOT EXISTS "${TREE}/keep.txt" OR NOT EXISTS "${TREE}/sub/keep.txt")
  message(FATAL_ERROR "a file of the tree was deleted")
endif()
file(REMOVE_RECURSE "${TREE}")
