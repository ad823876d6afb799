# Against the stand-in program over TCP, at the user's pace: minutes, not seconds.
lx_add_bench(bench_inflight SOURCES ${CMAKE_CURRENT_LIST_DIR}/inflight.cpp LIBS lx_link lx_sim)
target_include_directories(bench_inflight PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(bench_inflight PRIVATE LX_SIM_PATH="$<TARGET_FILE:luminorix-sim>")
add_dependencies(bench_inflight luminorix-sim)
