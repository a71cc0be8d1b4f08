/*
 * Passes the arguments to quorin_main, which never returns here.
 */
#include "quorin.h"

int main(int argc, char **argv) {
  quorin_main(argc, argv);
}
