/*
 * Passes the arguments to Ostrel and returns its code to the system.
 */
#include "Ostrel.h"

int main(int argc, char* argv[])
{
    return Ostrel(argc, argv);
}
