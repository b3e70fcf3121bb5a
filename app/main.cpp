/*
 * Starts the demo and passes RunDemo's status to the system.
 */
#include "base.h"

int main()
{
    return RunDemo();
}
