lx_add_fuzzer(fuzz_link_receive SOURCES ${CMAKE_CURRENT_LIST_DIR}/link_receive.cpp
    ${PROJECT_SOURCE_DIR}/tests/link/replyreadings.cpp ${PROJECT_SOURCE_DIR}/tests/link/replyreadings.h
    LIBS lx_link)
