# The report the README shows is the one the program gives: `kestrana stats` on the shipped
# history with its defaults, compared byte for byte with the README's block.
#
#   cmake -DKESTRANA=<program> -DREADME=<README.md> -DWORK=<folder> -P readme_report.cmake
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${KESTRANA}" stats --data "${WORK}/no-draw-file.sqlite3"
                OUTPUT_VARIABLE report RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "kestrana stats exited ${status}")
endif()
file(READ "${README}" readme)
set(open "<summary>kestrana stats</summary>\n\n```\n")
string(FIND "${readme}" "${open}" start)
string(FIND "${readme}" "```\n\n</details>" end)
if(start LESS 0 OR end LESS start)
    message(FATAL_ERROR "the README holds no report of kestrana stats")
endif()
string(LENGTH "${open}" skip)
math(EXPR start "${start} + ${skip}")
math(EXPR length "${end} - ${start}")
string(SUBSTRING "${readme}" ${start} ${length} shown)
if(NOT shown STREQUAL report)
    file(WRITE "${WORK}/report.txt" "${report}")
    message(FATAL_ERROR "the README's report differs from ${WORK}/report.txt")
endif()
if(EXISTS "${WORK}/no-draw-file.sqlite3")
    message(FATAL_ERROR "kestrana stats made a draw file")
endif()
