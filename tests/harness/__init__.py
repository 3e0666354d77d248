"""What the end-to-end, package and web tests share: the programs' facts,
the private X server with its windows and input, frames and their
comparison, the programs' scene records, and the runner of one area."""
