# Engine tests: the cipher over each real type, and the container layout.
wex_add_test(engine_cipher_tests
  cipher_check_test.cpp container_cipher_test.cpp key_setup_test.cpp keystream_test.cpp
  keystream_block_test.cpp
  LIBS wex_engine wex_real)

wex_add_test(engine_container_tests
  container_test.cpp environment_test.cpp stored_name_test.cpp working_password_test.cpp
  LIBS wex_engine)

# Ten million logarithms per real type against MPFR: too slow for the unoptimised sanitizer
# build, whose other tests cover the same code.
wex_add_test(engine_key_setup_rounding_test key_setup_rounding_test.cpp
  LIBS wex_engine wex_real wex_real_oracle LABELS nosanitize)

if(WEX_X87)
  wex_add_test(engine_soft_extended_container_test soft_extended_container_test.cpp
    LIBS wex_engine wex_real)
endif()

# Run by scripts/interchange-aarch64.sh on each machine with WEX_INTERCHANGE_DIR set.
wex_add_test(engine_interchange_test container_interchange_test.cpp LIBS wex_engine wex_real)
