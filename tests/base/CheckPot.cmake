# cmake -DPOT=pelmora-pot -DOUT=file -DREF=po/pelmora.pot -P CheckPot.cmake
# Fails when po/pelmora.pot is not what the source table makes now.
execute_process(COMMAND ${POT} ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "pelmora-pot failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${REF} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
    message(FATAL_ERROR "po/pelmora.pot is out of date: build the \"pot\" target")
endif()
