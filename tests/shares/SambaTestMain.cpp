// The real-Samba tests, inside namespaces of their own (OwnNamespaces.h).
#include "OwnNamespaces.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return VlrRunInOwnNamespaces([] { return RUN_ALL_TESTS(); });
}
