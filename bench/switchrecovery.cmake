# Against the in-process stand-in, on the program's own timing: minutes, not seconds.
lx_add_bench(bench_switchrecovery SOURCES ${CMAKE_CURRENT_LIST_DIR}/switchrecovery.cpp LIBS lx_servicerig)
target_include_directories(bench_switchrecovery PRIVATE ${PROJECT_SOURCE_DIR})
