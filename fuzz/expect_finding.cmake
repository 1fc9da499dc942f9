# Runs the planted-fault fuzz target on the one input that triggers FAULT
# and fails unless the run fails with the matching sanitizer's report.
#   cmake -DFUZZER=path -DFAULT=overflow|out_of_bounds|leak -DWORK=dir -P expect_finding.cmake
set(input_overflow "o1")
set(input_out_of_bounds "b1")
set(input_leak "l1")
set(report_overflow "runtime error: signed integer overflow")
set(report_out_of_bounds "ERROR: AddressSanitizer: heap-buffer-overflow")
set(report_leak "ERROR: LeakSanitizer: detected memory leaks")

file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/input" "${input_${FAULT}}")
execute_process(COMMAND "${FUZZER}" -error_exitcode=1 "${WORK}/input"
                WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${out}${err}" "${report_${FAULT}}" at)
if(status EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "${FAULT}: status ${status}, expected a failed run with \"${report_${FAULT}}\":\n${out}${err}")
endif()
message(STATUS "${FAULT}: the run failed (status ${status}) with \"${report_${FAULT}}\"")
