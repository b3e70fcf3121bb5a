/*
 * Passes the result of mover::Run on as the process exit code.
 */
#include "mover.h"

int main()
{
    return mover::Run();
}
