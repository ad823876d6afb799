find_package(ZLIB REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
lx_add_fuzzer(fuzz_simplecrypt_decrypt SOURCES ${CMAKE_CURRENT_LIST_DIR}/simplecrypt_decrypt.cpp
              LIBS lx_cipher ZLIB::ZLIB PkgConfig::LIBDEFLATE)
