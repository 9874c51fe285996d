#pragma once

namespace qel::test {

// Every test starts from the state the test program started in, whatever
// ran before it: after each test the work Qt still has queued for it runs,
// every seam goes back to what it was at the start (the services of
// platform/Services.h, the modal handler and dialog parent, the folder
// sync, the identity, the rule picker), and so do the environment and the
// settings. A seam the test left installed (pointing at its own fake, now
// gone) fails that test. TestMain installs it before the first test.
void installStateReset();

}  // namespace qel::test
