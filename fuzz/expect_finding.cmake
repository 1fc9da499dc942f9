# Runs a planted-fault fuzz target on the one input that triggers FAULT and
# fails unless the run fails with the matching report: a sanitizer's, or
# for the scene text target's checks, the check's own.
#   cmake -DFUZZER=path -DFAULT=overflow|out_of_bounds|leak -DWORK=dir -P expect_finding.cmake
#   cmake -DFUZZER=path -DFAULT=bounds|escaping|round_trip|order|start_value|message|span -DWORK=dir -P expect_finding.cmake
set(input_overflow "o1")
set(input_out_of_bounds "b1")
set(input_leak "l1")
set(report_overflow "runtime error: signed integer overflow")
set(report_out_of_bounds "ERROR: AddressSanitizer: heap-buffer-overflow")
set(report_leak "ERROR: LeakSanitizer: detected memory leaks")
set(input_bounds "b")
set(input_escaping "efocal=80")
set(input_round_trip "rfocal=80&trama")
set(input_order "ofocal=80&trama")
set(input_start_value "afocal=80")
set(input_message "mcolors=2")
set(input_span "salcada=150")
set(report_bounds "broken: an accepted scene breaks the bounds")
set(report_escaping "broken: the scene's text needs escaping, byte 0x2B")
set(report_round_trip "broken: the scene's text «focal=80» reads back as another scene")
set(report_order "broken: the scene's text «trama&focal=80» writes «focal=80» out of the table's order")
set(report_start_value "broken: the scene's text «focal=80&eix-y=175» writes «eix-y=175», which the scene holds at its start-up value")
set(report_message "broken: the refusal's message has a bidirectional formatting character U+200F")
set(report_span "broken: span [493, 494) on row 316, outside the 563x316 picture at ratio 1, drawing «alcada=150»")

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
