lx_add_fuzzer(fuzz_streamed_read SOURCES ${CMAKE_CURRENT_LIST_DIR}/streamed_read.cpp
    ${PROJECT_SOURCE_DIR}/tests/link/replyreadings.cpp ${PROJECT_SOURCE_DIR}/tests/link/replyreadings.h
    LIBS lx_link)
