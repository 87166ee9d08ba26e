// Stands in for the test sources while there are none.
