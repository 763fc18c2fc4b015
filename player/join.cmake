# Writes OUTPUT, the player script that pages carry: the modules of SOURCE_DIR named in MODULES
# (comma-separated, in order) inside one function, so that they share one scope and the page gets
# one name, VNPlayer. Comments (whole lines, and those set off after code by two spaces or more)
# and indentation are left out, since the size budget counts them; the modules keep them for
# their readers.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" modules "${MODULES}")
set(script "/*! vnplayer.js 1.0 - plays Qor Varnelio projects (.zpk) in a canvas; no dependencies */\n(function (root) {\n'use strict';\n")
foreach(module IN LISTS modules)
  file(READ "${SOURCE_DIR}/${module}.js" source)
  string(APPEND script "${source}")
endforeach()
string(APPEND script "})(this);\n")
string(REGEX REPLACE "\n[ ]*//[^\n]*" "" script "${script}")
string(REGEX REPLACE "[ ][ ]+// [^\n]*" "" script "${script}")
string(REGEX REPLACE "\n[ ]+" "\n" script "${script}")
string(REGEX REPLACE "\n\n+" "\n" script "${script}")
# The blanks of "function (", ") {", "{ ", " }", " = ", " + " and around the logical and equality
# operators go too; no text the player shows holds any.
string(REPLACE "function (" "function(" script "${script}")
if(script MATCHES " [+] [+]")
  message(FATAL_ERROR "a '+ +' in the player would join into '++'")
endif()
foreach(operator IN ITEMS "=" "+" "||" "&&" "===" "!==")
  string(REPLACE " ${operator} " "${operator}" script "${script}")
endforeach()
string(REPLACE ") {" "){" script "${script}")
string(REPLACE "{ " "{" script "${script}")
string(REPLACE " }" "}" script "${script}")
file(WRITE "${OUTPUT}.tmp" "${script}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
