# A burst of the service's own messages into their boxes, until the window has
# drawn them: the time the window does not answer.
lx_add_bench(bench_messages SOURCES ${CMAKE_CURRENT_LIST_DIR}/messages.cpp ${CMAKE_CURRENT_LIST_DIR}/widgetbench.h LIBS lx_panel)
